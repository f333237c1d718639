/*
 * Turns the command line into options, merges every word list into one dictionary builder, and
 * writes the 26 enciphered letter files only when no list has an error. RunCompiler calls
 * ParseOptions, then ReadWordList and TDictionaryBuilder::Add for each input, then Build. It
 * encodes every letter file before writing any, and maps each outcome to an exit status from
 * Compiler.h.
 */
#include "Compiler.h"

#include "DictionaryBuilder.h"
#include "DictionaryKey.h"
#include "Exceptions.h"
#include "LetterFile.h"
#include "WordList.h"

#include <filesystem>
#include <fstream>

namespace {

struct TCompilerOptions {
    std::string OutputFolder = "Data";
    std::string Key = DictionaryKey;
    std::vector<std::string> Inputs;
    bool Help = false;
};

const char* const Usage =
    "usage: lumexc [-o DIR] [--key KEY] WORDLIST...\n"
    "Compiles UTF-8 word lists (headword<TAB>equivalent،equivalent،…) into the\n"
    "letter files a.dat … z.dat in DIR (default: Data). Later lists add their\n"
    "equivalents after those of earlier ones.\n";

// Returns false, with a message in error, on bad usage.
bool ParseOptions(const std::vector<std::string>& args, TCompilerOptions& options,
                  std::string& error)
{
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string& arg = args[k];
        // Help wins over every argument after it, but an unknown option or a missing value earlier
        // in args is reported first.
        if (arg == "-h" || arg == "--help") {
            options.Help = true;
            return true;
        }
        if (arg == "-o" || arg == "--output" || arg == "--key") {
            // The value is the next argument whatever it looks like, so "-o -x" makes "-x" the
            // folder.
            if (k + 1 == args.size()) {
                error = arg + " needs a value";
                return false;
            }
            (arg == "--key" ? options.Key : options.OutputFolder) = args[++k];
        } else if (arg.size() > 1 && arg[0] == '-') {
            error = "unknown option " + arg;
            return false;
        } else {
            // Any other argument names a word list, including a lone "-", which fails the size
            // check above.
            options.Inputs.push_back(arg);
        }
    }
    // Only the first failing check sets the message, in this order: inputs, key length, folder.
    if (options.Inputs.empty())
        error = "no word list given";
    else if (options.Key.empty() || options.Key.size() > 255)
        error = "the key must have 1 to 255 bytes";
    else if (options.OutputFolder.empty())
        error = "the output folder is empty";
    return error.empty();
}

std::string LetterFileName(const std::string& folder, char letter)
{
    return (std::filesystem::path(folder) / (std::string(1, letter) + ".dat")).string();
}

} // namespace

int RunCompiler(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    TCompilerOptions options;
    std::string usageError;
    if (!ParseOptions(args, options, usageError)) {
        err << "lumexc: " << usageError << "\n" << Usage;
        return CompileFailed;
    }
    if (options.Help) {
        out << Usage;
        return CompileOk;
    }

    TDictionaryBuilder builder;
    std::vector<std::string> errors;
    // An unreadable list stops the run at once, but parse errors are collected across all lists so
    // that one run reports every bad line.
    for (const std::string& input : options.Inputs) {
        std::ifstream file(input, std::ios::binary);
        if (!file) {
            err << "lumexc: cannot open " << input << "\n";
            return CompileFailed;
        }
        // Lists are added in command-line order, and that order decides whose equivalents come
        // first for a shared headword.
        for (const TWordListEntry& entry : ReadWordList(file, input, errors))
            builder.Add(entry);
    }
    for (const std::string& error : errors)
        err << error << "\n";
    if (!errors.empty()) {
        err << "lumexc: " << errors.size() << " error" << (errors.size() == 1 ? "" : "s")
            << " in the word lists; nothing written\n";
        return CompileInputErrors;
    }

    std::vector<std::string> warnings;
    const TLetterRecords letters = builder.Build(warnings);
    for (const std::string& warning : warnings)
        err << "warning: " << warning << "\n";

    try {
        std::vector<TBytes> files;
        // All 26 files, empty tables included, are encoded before the folder is created, so a key
        // the cipher refuses writes nothing.
        for (char letter = 'a'; letter <= 'z'; ++letter)
            files.push_back(MakeLetterFile(letter, letters[letter - 'a'], options.Key));
        std::filesystem::create_directories(options.OutputFolder);
        for (char letter = 'a'; letter <= 'z'; ++letter)
            WriteFileReplacing(LetterFileName(options.OutputFolder, letter), files[letter - 'a']);
    } catch (const std::exception& e) {
        err << "lumexc: " << e.what() << "\n";
        return CompileFailed;
    }
    out << "lumexc: " << builder.HeadwordCount() << " headwords in 26 letter files in "
        << options.OutputFolder << "\n";
    return CompileOk;
}
