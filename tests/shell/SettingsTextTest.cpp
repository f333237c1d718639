// The portable rules of the settings file and the application title: name
// scrambling, the text form of each property kind, the path and title rules.
#include "ActnList.h"
#include "ApplicationTitle.h"
#include "LibExceptions.h"
#include "PropertySettings.h"
#include "PropertyText.h"
#include "SettingsFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>

namespace {

// An INI file kept in memory, with the system routines' case-insensitive
// section and entry names.
class TMemoryIni : public TCustomIniFile {
public:
    // The file name goes only to the base; every read and write in the tests goes through Entries.
    TMemoryIni() : TCustomIniFile("memory.ini") {}
    std::string ReadString(const std::string& section, const std::string& ident,
                           const std::string& defaultValue) override
    {
        auto it = Entries.find(Key(section, ident));
        return it == Entries.end() ? defaultValue : it->second;
    }
    void WriteString(const std::string& section, const std::string& ident, const std::string& value) override
    {
        Entries[Key(section, ident)] = value;
    }
    // Lowers only ASCII A–Z and joins the two names with a newline, so "Sample"/"COUNT" and
    // "sample"/"count" share one key, while bytes above 0x7F, as in scrambled names, keep their
    // exact value.
    static std::string Key(std::string section, std::string ident)
    {
        for (char* p : {section.data(), ident.data()})
            for (; *p != '\0'; ++p)
                if (*p >= 'A' && *p <= 'Z')
                    *p = static_cast<char>(*p - 'A' + 'a');
        return section + "\n" + ident;
    }
    std::map<std::string, std::string> Entries;
};

// The enumerators are in the same order as the identifiers given for Shade in PublishedProperties.
enum class TShade { shLight, shMedium, shDark };

// A component that publishes one property of every kind the settings know.
class TSample : public TComponent, public TPublished {
public:
    TSample() : TComponent(nullptr) { SetName("Sample"); }
    // These starting values are what the missing-entry and failed-read tests expect to find
    // unchanged.
    int Count = 7;
    std::uint8_t Small = 10;
    std::int64_t Big = 0;
    TShade Shade = TShade::shMedium;
    double Ratio = 2.5;
    std::string Short = "short";
    std::wstring Wide = L"wide";

    int GetCount() const { return Count; }
    void SetCount(int v) { Count = v; }
    // Small is a byte but is exposed as int, so it fits Integer<TSample, int> with bounds 0..255;
    // the setter keeps the low 8 bits.
    int GetSmall() const { return Small; }
    void SetSmall(int v) { Small = static_cast<std::uint8_t>(v); }
    std::int64_t GetBig() const { return Big; }
    void SetBig(std::int64_t v) { Big = v; }
    TShade GetShade() const { return Shade; }
    void SetShade(TShade v) { Shade = v; }
    double GetRatio() const { return Ratio; }
    void SetRatio(double v) { Ratio = v; }
    std::string GetShort() const { return Short; }
    void SetShort(const std::string& v) { Short = v; }
    std::wstring GetWide() const { return Wide; }
    void SetWide(const std::wstring& v) { Wide = v; }

    const TPropList& PublishedProperties() const override
    {
        // The list is built once, on first call, and shared by every TSample.
        static const TPropList list = [] {
            TPropList l;
            l.Integer<TSample, int>("Count", INT32_MIN, INT32_MAX, &TSample::GetCount, &TSample::SetCount);
            // The 0..255 bounds make the text "300" raise ERangeError, while "0x20" reads as 32.
            l.Integer<TSample, int>("Small", 0, 255, &TSample::GetSmall, &TSample::SetSmall);
            l.Int64<TSample>("Big", &TSample::GetBig, &TSample::SetBig);
            l.Enumeration<TSample, TShade>("Shade", {"shLight", "shMedium", "shDark"}, &TSample::GetShade,
                                           &TSample::SetShade);
            l.Float<TSample>("Ratio", &TSample::GetRatio, &TSample::SetRatio);
            // A declared length of 8 cuts a longer stored text to its first eight characters when
            // it is read.
            l.String<TSample>("Short", TTypeKind::ShortString, 8, &TSample::GetShort, &TSample::SetShort);
            l.WideString<TSample>("Wide", &TSample::GetWide, &TSample::SetWide);
            // Letter has a kind but no accessors; writing or reading it adds no entry.
            l.Other("Letter", TTypeKind::Char);
            return l;
        }();
        return list;
    }
};

// Latin-1 stands in for the ANSI code page here.
TTextForms Forms(char separator = '.')
{
    TTextForms forms;
    forms.DecimalSeparator = separator;
    forms.WideToAnsi = [](const std::wstring& w) {
        std::string s;
        for (wchar_t c : w)
            s += c < 256 ? static_cast<char>(c) : '?';
        return s;
    };
    forms.AnsiToWide = [](const std::string& s) {
        std::wstring w;
        // Going through unsigned char first makes bytes 0x80..0xFF widen to U+0080..U+00FF rather
        // than to negative values.
        for (char c : s)
            w += static_cast<wchar_t>(static_cast<unsigned char>(c));
        return w;
    };
    return forms;
}

const TSettingNames Plain{"Sample", "x"};

// Section "Sample" and the property name as entry, unscrambled, so a test can look the entry up by
// its plain name.
void Save(TMemoryIni& ini, TSample& s, const std::string& prop, char sep = '.')
{
    WritePropertyEntry(ini, &s, prop, {"Sample", prop}, Forms(sep));
}

// Reads back from the same section and entry that Save writes, under the given decimal separator.
void Load(TMemoryIni& ini, TSample& s, const std::string& prop, char sep = '.')
{
    ReadPropertyEntry(ini, &s, prop, {"Sample", prop}, Forms(sep));
}

} // namespace

TEST(Scramble, AddsKeyBytesRepeatingTheKey)
{
    struct Case {
        std::string key, text, expected;
    } cases[] = {
        {"", "Checked", "Checked"},
        {"\x01\x02", "abcde", "bddff" /* +1 +2 +1 +2 +1 */},
        {"\x01\x02\x03\x04\x05\x06\x07\x08", "abc", "bdf" /* only the key's first bytes */},
        {"\xFF", "\x02\x01", std::string("\x01\x00", 2) /* sums wrap at 256 */},
    };
    // The key size goes into the message because the key bytes themselves do not print.
    for (const Case& c : cases)
        EXPECT_EQ(ScrambleText(c.key, c.text), c.expected) << "key size " << c.key.size();
}

TEST(Scramble, BufferChangesOnlyCountBytesAndTextLeavesItsArgument)
{
    char buffer[] = "aaaa";
    // A count of 2 changes only the first two bytes and a count of 0 changes none, so the buffer
    // needs no terminator.
    ScrambleBuffer("\x01", buffer, 2);
    EXPECT_STREQ(buffer, "bbaa");
    ScrambleBuffer("\x01", buffer, 0);
    EXPECT_STREQ(buffer, "bbaa");
    const std::string text = "abc";
    // The result is dropped on purpose; only the argument is checked afterwards.
    ScrambleText("k", text);
    EXPECT_EQ(text, "abc");
}

TEST(Scramble, DictionaryNamesStayClearOfIniPunctuation)
{
    // A lower-case key over ASCII names gives bytes 0x91..0xF4 only.
    const std::string key = "lockedzephyr";
    // For "Z9_" the key bytes 'l', 'o', 'c' give 0x5A+0x6C=0xC6, 0x39+0x6F=0xA8 and
    // 0x5F+0x63=0xC2, all inside the range, so no brackets, '=', ';' or line ends can appear.
    for (const std::string name : {"actDictionaryActiveState", "Checked", "Z9_", "0"})
        for (unsigned char b : ScrambleText(key, name)) {
            EXPECT_GE(b, 0x91);
            EXPECT_LE(b, 0xF4);
        }
    // Section and entry are each scrambled on their own from the start of the key.
    const TSettingNames names = SettingNames("actDictionaryActiveState", "Checked", key);
    EXPECT_EQ(names.Section, ScrambleText(key, "actDictionaryActiveState"));
    EXPECT_EQ(names.Entry, ScrambleText(key, "Checked"));
    const TSettingNames plain = SettingNames("actDictionaryActiveState", "Checked", "");
    EXPECT_EQ(plain.Section, "actDictionaryActiveState");
    EXPECT_EQ(plain.Entry, "Checked");
}

TEST(Paths, FolderOfExecutableAndSettingsPath)
{
    // The path is cut at its last backslash, which is dropped except after a drive letter.
    EXPECT_EQ(FolderOfPath("C:\\Program Files\\Lumex\\LUMEX.EXE"), "C:\\Program Files\\Lumex");
    EXPECT_EQ(FolderOfPath("C:\\LUMEX.EXE"), "C:\\");
    EXPECT_EQ(JoinAppFilePath("C:\\Lumex", "LUMEX", "ini"), "C:\\Lumex\\LUMEX.ini");
    // A drive root gives two separators in a row.
    EXPECT_EQ(JoinAppFilePath(FolderOfPath("C:\\LUMEX.EXE"), "LUMEX", "ini"), "C:\\\\LUMEX.ini");
}

TEST(DefaultTitle, NameWithoutFolderAndExtensionRestLowerCased)
{
    // Passed in as the lower-casing rule: index 0 is left as it is and ASCII capitals after it are
    // lowered, so "LUMEX" gives "Lumex" and "lumex" stays lowercase.
    const auto lowerRest = [](std::string& t) {
        for (std::size_t i = 1; i < t.size(); ++i)
            if (t[i] >= 'A' && t[i] <= 'Z')
                t[i] = static_cast<char>(t[i] - 'A' + 'a');
    };
    struct Case {
        const char* path;
        const char* title;
    } cases[] = {
        {"C:\\Lumex\\LUMEX.EXE", "Lumex"},
        {"C:\\Lumex\\lumex.exe", "lumex"},
        {"C:\\My.Tools\\LUMEX.BACKUP.EXE", "Lumex"}, // cut at the name's first dot
        {"D:\\NODOT", "Nodot"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DefaultTitleFromModulePath(c.path, lowerRest), c.title) << c.path;
}

TEST(IntegerText, DecimalHexAndDefault)
{
    struct Case {
        const char* text;
        std::int32_t expected;
    } cases[] = {
        {"42", 42},          {"-17", -17},        {"+5", 5},
        {"0x1F", 31},        {"0XfF", 255},       {"0xFFFFFFFF", -1},
        {"0x", 99},          {"", 99},            {"12a", 99},
        {"2147483648", 99},  {"-2147483648", INT32_MIN},
    };
    // "0xFFFFFFFF" fills 32 bits and reads as -1, but decimal "2147483648" is one past INT32_MAX
    // and gives the default 99, as do "0x" with no digits and trailing letters.
    for (const Case& c : cases)
        EXPECT_EQ(IniTextToInteger(c.text, 99), c.expected) << c.text;
}

TEST(FloatText, GeneralFormatWith15DigitsAndSeparator)
{
    EXPECT_EQ(FloatToIniText(2.5, '.'), "2.5");
    EXPECT_EQ(FloatToIniText(2.5, ','), "2,5");
    // 0.1 + 0.2 is 0.30000000000000004, which rounds to 0.3 at 15 significant digits.
    EXPECT_EQ(FloatToIniText(0.1 + 0.2, '.'), "0.3");
    // Exponents use a capital E with no plus sign and no leading zeros.
    EXPECT_EQ(FloatToIniText(1e20, '.'), "1E20");
    EXPECT_EQ(FloatToIniText(1.5e-5, '.'), "1.5E-5");
    EXPECT_EQ(IniTextToFloat("1E20", '.'), 1e20);
    EXPECT_EQ(IniTextToFloat("2,5", ','), 2.5);
    // Text written under one separator does not parse under the other: no value is returned.
    EXPECT_FALSE(IniTextToFloat("2,5", '.').has_value());
    EXPECT_FALSE(IniTextToFloat("", '.').has_value());
    EXPECT_FALSE(IniTextToFloat("abc", '.').has_value());
}

TEST(PropertyEntry, EveryKindRoundTripsThroughItsTextForm)
{
    TMemoryIni ini;
    TSample saved;
    saved.Count = -12;
    saved.Shade = TShade::shDark;
    saved.Ratio = 0.125;
    saved.Short = "kept";
    saved.Wide = L"caf\u00e9";
    for (const char* prop : {"Count", "Shade", "Ratio", "Short", "Wide"})
        Save(ini, saved, prop);
    EXPECT_EQ(ini.Entries[TMemoryIni::Key("Sample", "Count")], "-12");
    // Enumerations are written as their identifier, not as their ordinal.
    EXPECT_EQ(ini.Entries[TMemoryIni::Key("Sample", "Shade")], "shDark");
    EXPECT_EQ(ini.Entries[TMemoryIni::Key("Sample", "Ratio")], "0.125");
    EXPECT_EQ(ini.Entries[TMemoryIni::Key("Sample", "Wide")], "caf\xe9");

    TSample loaded;
    for (const char* prop : {"Count", "Shade", "Ratio", "Short", "Wide"})
        Load(ini, loaded, prop);
    EXPECT_EQ(loaded.Count, -12);
    EXPECT_EQ(loaded.Shade, TShade::shDark);
    EXPECT_EQ(loaded.Ratio, 0.125);
    EXPECT_EQ(loaded.Short, "kept");
    EXPECT_EQ(loaded.Wide, L"caf\u00e9");
}

TEST(PropertyEntry, MissingEntriesKeepTheCurrentValueExactly)
{
    TMemoryIni ini;
    TSample s;
    s.Ratio = 0.1 + 0.2; // no 15-digit text gives this back
    // Big is read as well, although no check on it follows.
    for (const char* prop : {"Count", "Big", "Shade", "Ratio", "Short", "Wide"})
        Load(ini, s, prop);
    EXPECT_EQ(s.Count, 7);
    EXPECT_EQ(s.Shade, TShade::shMedium);
    // An exact match shows that the value was not rewritten from any text, since "0.3" would read
    // back as a different double.
    EXPECT_EQ(s.Ratio, 0.1 + 0.2);
    EXPECT_EQ(s.Short, "short");
    EXPECT_EQ(s.Wide, L"wide");
    // Reading never writes defaults into the file.
    EXPECT_TRUE(ini.Entries.empty());
}

TEST(PropertyEntry, BooleanIdentifiersInAnyCaseAndTheirErrors)
{
    TAction action(nullptr);
    action.SetName("actDictionaryActiveState");
    const TSettingNames names{"s", "Checked"};
    TMemoryIni ini;
    struct Case {
        const char* text;
        bool expected;
    } accepted[] = {{"true", true}, {"TRUE", true}, {"True", true}, {"false", false}, {"FaLsE", false}};
    // Before each read the property is set to the opposite value, so a read that changed nothing
    // would fail the check.
    for (const Case& c : accepted) {
        ini.WriteString("s", "Checked", c.text);
        action.SetChecked(!c.expected);
        ReadPropertyEntry(ini, &action, "Checked", names, Forms());
        EXPECT_EQ(action.Checked(), c.expected) << c.text;
    }
    for (const char* text : {"1", "", "yes"}) {
        ini.WriteString("s", "Checked", text);
        action.SetChecked(true);
        try {
            ReadPropertyEntry(ini, &action, "Checked", names, Forms());
            ADD_FAILURE() << "no error for '" << text << "'";
        } catch (const EPropertyConvertError& e) {
            // The message is the fixed prefix followed by the rejected text, which may be empty.
            EXPECT_EQ(e.Message(), std::string("Invalid property element: ") + text);
        }
        EXPECT_TRUE(action.Checked()) << "the property keeps its value";
    }
    action.SetChecked(false);
    WritePropertyEntry(ini, &action, "Checked", names, Forms());
    // A written boolean starts with a capital letter.
    EXPECT_EQ(ini.ReadString("s", "Checked", ""), "False");
}

TEST(PropertyEntry, IntegersKeepLow32BitsAndCheckTheirRange)
{
    TMemoryIni ini;
    TSample s;
    s.Big = 0x123456789LL; // low 32 bits 0x23456789
    Save(ini, s, "Big");
    // 0x23456789 is 591751049 in decimal.
    EXPECT_EQ(ini.ReadString("Sample", "Big", ""), "591751049");
    s.Big = 0x1FFFFFFFFLL; // low 32 bits all ones: -1
    Save(ini, s, "Big");
    s.Big = 0;
    Load(ini, s, "Big");
    EXPECT_EQ(s.Big, -1) << "sign-extended";

    ini.WriteString("Sample", "Small", "300");
    // The range check throws before the setter runs, so Small keeps 10.
    EXPECT_THROW(Load(ini, s, "Small"), ERangeError);
    EXPECT_EQ(s.Small, 10);
    ini.WriteString("Sample", "Small", "0x20");
    Load(ini, s, "Small");
    EXPECT_EQ(s.Small, 32);
    ini.WriteString("Sample", "Count", "seven");
    Load(ini, s, "Count");
    // A text that is no number leaves Count at the value it had.
    EXPECT_EQ(s.Count, 7) << "no number: the default";
}

TEST(PropertyEntry, FloatUnderAnotherSeparatorFallsBack)
{
    TMemoryIni ini;
    TSample s;
    s.Ratio = 1.75;
    Save(ini, s, "Ratio", ',');
    EXPECT_EQ(ini.ReadString("Sample", "Ratio", ""), "1,75");
    s.Ratio = 3.0;
    // The "1,75" entry fails to parse under '.', so Ratio keeps 3.0.
    Load(ini, s, "Ratio", '.');
    EXPECT_EQ(s.Ratio, 3.0);
    Load(ini, s, "Ratio", ',');
    EXPECT_EQ(s.Ratio, 1.75);
}

TEST(PropertyEntry, NamesFoundInAnyCaseButEntriesSpelledAsPassed)
{
    TMemoryIni ini;
    TSample s;
    s.Count = 5;
    // Both spellings find the property Count, but scrambling with key "k" turns 'C' into 0xAE and
    // 'c' into 0xCE, bytes above 0x7F that TMemoryIni::Key does not merge.
    WritePropertyEntry(ini, &s, "COUNT", SettingNames("Sample", "COUNT", "k"), Forms());
    WritePropertyEntry(ini, &s, "count", SettingNames("Sample", "count", "k"), Forms());
    EXPECT_EQ(ini.Entries.size(), 2u) << "scrambled spellings differ";
    // Short strings are cut to their declared length; unknown kinds and names do nothing.
    ini.WriteString("Sample", "Short", "much longer than eight");
    Load(ini, s, "Short");
    EXPECT_EQ(s.Short, "much lon");
    Save(ini, s, "Letter");
    Save(ini, s, "NoSuchProperty");
    Load(ini, s, "NoSuchProperty");
    // Two scrambled entries plus "Short"; the Letter and NoSuchProperty calls added nothing.
    EXPECT_EQ(ini.Entries.size(), 3u);
}
