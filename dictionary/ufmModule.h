// The dictionary's data module: the one stream collection of the process, the
// table of the letter loaded last, and the two lookups over the letter files.
#pragma once

#include "Component.h"
#include "QvStreamCol.h"

#include <cstdint>
#include <string>
#include <vector>

// One dictionary entry as stored: two length-prefixed text fields back to back.
struct DictionaryRecord {
    std::uint8_t WordLength;
    char Word[20];
    std::uint8_t MeaningLength;
    char Meaning[180]; // code page 1256
};
static_assert(sizeof(DictionaryRecord) == 202, "a record is 202 bytes on disk");

// "پيدا نشد!" in code page 1256: the English lookup's not-found meaning.
inline const std::string NotFoundMeaning = "\x81\xED\xCF\xC7\x20\xE4\xD4\xCF\x21";
// The Persian search's not-found entry.
inline const std::string NotFoundText = "Not Found!";

// The About box's description of the dictionary (UTF-16).
inline const std::u16string DescriptionText = u"فرهنگ لغت انگليسي به فارسي و فارسي به انگليسي";

extern std::vector<DictionaryRecord> LetterTable;
extern TQvStreams* DictionaryStreams;

// The folder the letter files are read from: "<program folder>/Data" unless set.
// An empty folder restores the default.
void SetDataFolder(const std::string& folder);
std::string DataFolder();
std::string LetterFilePath(char letter);

bool LoadLetterTable(char letter);
void LookupEnFa(std::string& word, std::string& meaning);
std::vector<std::string> SearchFaEn(const std::string& text);

// The data module: creates DictionaryStreams with the dictionary's key and
// frees it when destroyed.
class TfrmModule : public TComponent {
public:
    explicit TfrmModule(TComponent* owner);
    ~TfrmModule() override;

private:
    void DataModuleCreate();
    void DataModuleDestroy();
};
