/*
 * Runs the lumex command line. RunLumex answers help, parses the arguments into a TLumexCommand,
 * sets the data folder, creates the module and then runs the English lookup, the Persian search or
 * the letter-file check. Each of these returns one of the three exit codes. Typed words arrive in
 * UTF-8, are joined, converted to code page 1256 and prepared before lookup, and results are
 * converted back to UTF-8 for output. An exception thrown during dispatch is reported with the
 * data folder and gives the error status.
 */
#include "TerminalLookup.h"

#include "Cp1256.h"
#include "ProgramFolder.h"
#include "ufmModule.h"

#include <exception>
#include <filesystem>

namespace {

// The byte that separates the equivalents inside a meaning string.
constexpr char ArabicComma = '\xA1';

const char* const Usage =
    "usage: lumex [--data DIR] en WORD    English to Persian: the word found and its equivalents\n"
    "       lumex [--data DIR] fa WORD    Persian to English: every English word with that equivalent\n"
    "       lumex [--data DIR] check [DIR] load every letter file and count its records\n"
    "Exit status: 0 found, 1 not found, 2 error. The default Data folder is the one beside lumex.\n";

struct TLumexCommand {
    std::string DataFolder;
    std::string Name;              // en, fa or check
    std::vector<std::string> Words;
};

// "--data" may appear anywhere and a later one overrides an earlier one; the first other argument
// is the command and the rest are words, so "--data D en new york" gives folder D, command en and
// words new and york.
bool ParseCommand(const std::vector<std::string>& args, TLumexCommand& command, std::string& error)
{
    for (std::size_t k = 0; k < args.size(); ++k) {
        if (args[k] == "--data") {
            if (k + 1 == args.size()) {
                error = "--data needs a folder";
                return false;
            }
            // The increment skips the folder so it is not taken as the command.
            command.DataFolder = args[++k];
        } else if (command.Name.empty()) {
            command.Name = args[k];
        } else {
            command.Words.push_back(args[k]);
        }
    }
    if (command.Name != "en" && command.Name != "fa" && command.Name != "check")
        error = command.Name.empty() ? "no command given" : "unknown command " + command.Name;
    else if (command.Name == "check" && command.Words.size() > 1)
        error = "check takes at most one folder";
    else if (command.Name != "check" && command.Words.empty())
        error = "no word given";
    // Succeeds only when no error was set, so error must be empty on entry.
    return error.empty();
}

// The typed words, joined by spaces, converted and prepared as the window does.
bool PreparedText(const std::vector<std::string>& words, std::string& text, std::ostream& err)
{
    std::string joined;
    for (const std::string& word : words)
        joined += (joined.empty() ? "" : " ") + word;
    const TCp1256Conversion converted = Utf8ToCp1256(joined);
    if (!converted.Ok) {
        err << "lumex: " << converted.Error << "\n";
        return false;
    }
    text = PrepareWord(converted.Text);
    if (text.empty()) {
        err << "lumex: the word is empty\n";
        return false;
    }
    return true;
}

int LookUpEnglish(const std::vector<std::string>& words, std::ostream& out, std::ostream& err)
{
    std::string word, meaning;
    if (!PreparedText(words, word, err))
        return LumexError;
    // word is passed to LookupEnFa and afterwards printed as the word found, so this copy keeps
    // the searched text for the not-found message.
    const std::string typed = word;
    LookupEnFa(word, meaning);
    if (meaning == NotFoundMeaning) {
        err << "lumex: \"" << Cp1256ToUtf8(typed) << "\" not found\n";
        return LumexNotFound;
    }
    out << Cp1256ToUtf8(word) << "\n";
    // Splits the meaning at each separator byte and prints one equivalent per line: A, B, an empty
    // piece and C give A, B and C, because empty pieces are skipped.
    for (std::size_t from = 0; from < meaning.size();) {
        std::size_t comma = meaning.find(ArabicComma, from);
        if (comma == std::string::npos)
            comma = meaning.size();
        if (comma > from)
            out << Cp1256ToUtf8(meaning.substr(from, comma - from)) << "\n";
        // When no separator is left, comma equals the size and this ends the loop.
        from = comma + 1;
    }
    return LumexFound;
}

int SearchPersian(const std::vector<std::string>& words, std::ostream& out, std::ostream& err)
{
    std::string text;
    if (!PreparedText(words, text, err))
        return LumexError;
    const std::vector<std::string> found = SearchFaEn(text);
    // The search reports no result as a list holding only NotFoundText.
    if (found.size() == 1 && found.front() == NotFoundText) {
        err << "lumex: \"" << Cp1256ToUtf8(text) << "\" not found\n";
        return LumexNotFound;
    }
    for (const std::string& word : found)
        out << Cp1256ToUtf8(word) << "\n";
    return LumexFound;
}

// Loads each letter file in turn; a missing or unreadable one is reported
// with its path and makes the check fail, and the others are still checked.
int CheckLetterFiles(std::ostream& out, std::ostream& err)
{
    if (!std::filesystem::is_directory(DataFolder())) {
        err << "lumex: " << DataFolder() << ": no such folder\n";
        return LumexError;
    }
    int status = LumexFound;
    std::size_t total = 0;
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        const std::string path = LetterFilePath(letter);
        try {
            // A false return means the file is missing, while an exception means it could not be
            // read; either way the failure is recorded and the next letter is still tried.
            if (!LoadLetterTable(letter)) {
                err << path << ": no such file\n";
                status = LumexError;
                continue;
            }
        } catch (const std::exception& e) {
            err << path << ": " << e.what() << "\n";
            status = LumexError;
            continue;
        }
        // LetterTable holds the records of the letter just loaded.
        out << letter << ".dat " << LetterTable.size() << "\n";
        total += LetterTable.size();
    }
    // The total is printed even when some letters failed.
    out << "total " << total << "\n";
    return status;
}

} // namespace

// Works on single bytes, so code page 1256 bytes above 127 are left alone; for example "  Hello\t"
// becomes "hello".
std::string PrepareWord(std::string word)
{
    for (char& c : word)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    std::size_t begin = 0, end = word.size();
    while (begin < end && static_cast<unsigned char>(word[begin]) <= 32)
        ++begin;
    while (end > begin && static_cast<unsigned char>(word[end - 1]) <= 32)
        --end;
    return word.substr(begin, end - begin);
}

int RunLumex(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    // Help is recognised only as the first argument.
    if (!args.empty() && (args.front() == "-h" || args.front() == "--help")) {
        out << Usage;
        return LumexFound;
    }
    TLumexCommand command;
    std::string usageError;
    if (!ParseCommand(args, command, usageError)) {
        err << "lumex: " << usageError << "\n" << Usage;
        return LumexError;
    }
    // A folder given to check overrides any "--data".
    if (command.Name == "check" && !command.Words.empty())
        command.DataFolder = command.Words.front();
    // The folder is set before the module is created and before any table is loaded.
    SetDataFolder(command.DataFolder);

    TfrmModule module(nullptr); // creates DictionaryStreams with the dictionary's key
    try {
        if (command.Name == "en")
            return LookUpEnglish(command.Words, out, err);
        if (command.Name == "fa")
            return SearchPersian(command.Words, out, err);
        return CheckLetterFiles(out, err);
    } catch (const std::exception& e) {
        err << "lumex: " << DataFolder() << ": " << e.what() << "\n";
        return LumexError;
    }
}
