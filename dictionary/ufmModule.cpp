#include "ufmModule.h"

#include "DictionaryKey.h"
#include "ProgramFolder.h"

#include <algorithm>
#include <cstring>
#include <string_view>

std::vector<DictionaryRecord> LetterTable;
TQvStreams* DictionaryStreams = nullptr;

namespace {

std::string DataFolderSetting;

constexpr std::size_t RecordSize = sizeof(DictionaryRecord);
constexpr char ArabicComma = '\xA1';

// The first character of typed or copied text names the letter file. One that
// no Windows file name may hold (a separator, the drive or stream colon, a
// wildcard, a quote, an angle bracket, a bar or a control character) can name
// no letter file, and must not be allowed to steer the path elsewhere.
bool IsLetterFileCharacter(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F)
        return false;
    return std::string_view("\\/:*?\"<>|").find(c) == std::string_view::npos;
}

// A length byte larger than its field is cut to the field: the record still
// counts, and nothing outside it is read.
std::string_view RecordWord(const DictionaryRecord& record)
{
    return {record.Word, std::min<std::size_t>(record.WordLength, sizeof record.Word)};
}

std::string_view RecordMeaning(const DictionaryRecord& record)
{
    return {record.Meaning, std::min<std::size_t>(record.MeaningLength, sizeof record.Meaning)};
}

// Reads the letter table stream (a signed 32-bit count, then count records)
// into a table of its own, so that a failure leaves LetterTable as it was.
// A stream that is missing, ends inside the count or holds fewer records than
// its count is a corrupt file; bytes after the last record are ignored.
std::vector<DictionaryRecord> ReadLetterTable(TMemoryStream& stream)
{
    std::uint8_t countBytes[4];
    if (stream.Size() < std::int64_t(sizeof countBytes))
        throw ECorruptFile("File is corrupt.");
    stream.ReadBuffer(countBytes, sizeof countBytes);
    const auto count = static_cast<std::int32_t>(std::uint32_t(countBytes[0]) | std::uint32_t(countBytes[1]) << 8
        | std::uint32_t(countBytes[2]) << 16 | std::uint32_t(countBytes[3]) << 24);
    if (count < 0)
        throw ERangeError();
    if ((stream.Size() - stream.Position()) / std::int64_t(RecordSize) < count)
        throw ECorruptFile("File is corrupt.");
    // One block copy straight from the stream's bytes (records are byte-aligned),
    // without first clearing a table that the copy overwrites anyway.
    const auto* records = reinterpret_cast<const DictionaryRecord*>(stream.Memory() + stream.Position());
    std::vector<DictionaryRecord> table(records, records + count);
    stream.Seek(std::int64_t(count) * std::int64_t(RecordSize), TSeekOrigin::Current);
    return table;
}

} // namespace

void SetDataFolder(const std::string& folder)
{
    DataFolderSetting = folder;
}

std::string DataFolder()
{
    if (!DataFolderSetting.empty())
        return DataFolderSetting;
    return ProgramFolder() + PathSeparator() + "Data";
}

std::string LetterFilePath(char letter)
{
    return DataFolder() + PathSeparator() + letter + ".dat";
}

bool LoadLetterTable(char letter)
{
    if (!IsLetterFileCharacter(letter))
        return false;
    const std::string path = LetterFilePath(letter);
    if (!FileExists(path))
        return false;
    DictionaryStreams->LoadFromFile(path);
    TMemoryStream stream;
    DictionaryStreams->GetStream(std::string(1, letter), stream);
    std::vector<DictionaryRecord> table = ReadLetterTable(stream);
    LetterTable.swap(table);
    return true;
}

void LookupEnFa(std::string& word, std::string& meaning)
{
    if (!word.empty() && !LoadLetterTable(word[0]))
        word.clear();
    const auto match = std::find_if(LetterTable.begin(), LetterTable.end(), [&](const DictionaryRecord& record) {
        return RecordWord(record).starts_with(word);
    });
    if (word.empty() || match == LetterTable.end()) {
        meaning = NotFoundMeaning;
        return;
    }
    word = RecordWord(*match);
    meaning = RecordMeaning(*match);
}

std::vector<std::string> SearchFaEn(const std::string& text)
{
    // Fold the typed keheh and alef maksura to the kaf and yeh the meanings use.
    std::string pattern = text;
    std::replace(pattern.begin(), pattern.end(), '\x98', '\xDF');
    std::replace(pattern.begin(), pattern.end(), '\xEC', '\xED');
    pattern += ArabicComma;

    std::vector<std::string> found;
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        if (!LoadLetterTable(letter))
            continue;
        for (const DictionaryRecord& record : LetterTable) {
            if (RecordMeaning(record).find(pattern) != std::string_view::npos)
                found.emplace_back(RecordWord(record));
        }
    }
    if (found.empty())
        found.push_back(NotFoundText);
    return found;
}

TfrmModule::TfrmModule(TComponent* owner) : TComponent(owner)
{
    DataModuleCreate();
}

TfrmModule::~TfrmModule()
{
    DataModuleDestroy();
}

void TfrmModule::DataModuleCreate()
{
    DictionaryStreams = new TQvStreams(this);
    DictionaryStreams->Key = DictionaryKey;
    DictionaryStreams->Compressed = true;
    DictionaryStreams->Encrypted = true;
}

void TfrmModule::DataModuleDestroy()
{
    delete DictionaryStreams;
    DictionaryStreams = nullptr;
}
