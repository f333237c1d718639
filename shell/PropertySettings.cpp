/*
 * Turns published properties into INI entries and back. SettingNames scrambles the section and
 * entry names with the key, and PropertyIniText renders a value according to its type kind.
 * WritePropertyEntry and ReadPropertyEntry look up the property by name and skip unknown names and
 * unsupported kinds. Integers travel as their low 32 bits, floats use the caller's decimal
 * separator, and wide strings pass through the ANSI conversions in TTextForms.
 */
#include "PropertySettings.h"

#include "SettingsFile.h"

#include <optional>

void ScrambleBuffer(const std::string& key, void* buffer, std::uint32_t count)
{
    if (key.empty() || count == 0)
        return;
    auto* bytes = static_cast<unsigned char*>(buffer);
    std::size_t k = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        // Bytes wrap modulo 256, so 0xF0 plus a key byte of 0x20 gives 0x10. With a two-byte key
        // over five bytes, the key index runs 0, 1, 0, 1, 0.
        bytes[i] = static_cast<unsigned char>(bytes[i] + static_cast<unsigned char>(key[k]));
        k = (k + 1 == key.size()) ? 0 : k + 1;
    }
}

std::string ScrambleText(const std::string& key, const std::string& text)
{
    std::string scrambled = text;
    ScrambleBuffer(key, scrambled.data(), static_cast<std::uint32_t>(scrambled.size()));
    return scrambled;
}

std::string FolderOfPath(const std::string& path)
{
    const std::size_t slash = path.rfind('\\');
    if (slash == std::string::npos)
        return std::string();
    std::string folder = path.substr(0, slash);
    if (folder.size() == 2 && folder[1] == ':')
        folder += '\\';
    return folder;
}

std::string JoinAppFilePath(const std::string& folder, const std::string& title, const std::string& extension)
{
    return folder + "\\" + title + "." + extension;
}

TSettingNames SettingNames(const std::string& componentName, const std::string& propertyName,
                           const std::string& key)
{
    // An empty key keeps the names readable. Otherwise each name is scrambled separately, with the
    // key restarting at its first byte.
    if (key.empty())
        return {componentName, propertyName};
    return {ScrambleText(key, componentName), ScrambleText(key, propertyName)};
}

namespace {

// An ordinal's low 32 bits as a signed number.
std::int32_t Low32(std::int64_t value)
{
    // Passing through uint64 and uint32 keeps only the low 32 bits: 0x100000005 becomes 5, and
    // 0xFFFFFFFF becomes -1 as two's complement.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}

// The INI text of a property of one of the saved kinds; none for other kinds.
std::optional<std::string> PropertyIniText(TObject* component, const TPropInfo& prop, const TTextForms& forms)
{
    switch (prop.Kind) {
    case TTypeKind::Integer:
    case TTypeKind::Int64:
        // Int64 properties are saved cut to the same low 32 bits as Integer ones.
        return std::to_string(Low32(prop.GetOrd(component)));
    case TTypeKind::Enumeration:
        return EnumerationName(prop, prop.GetOrd(component));
    case TTypeKind::Float:
        return FloatToIniText(prop.GetFloat(component), forms.DecimalSeparator);
    case TTypeKind::ShortString:
        return prop.GetStr(component);
    case TTypeKind::WString:
        return forms.WideToAnsi(prop.GetWStr(component));
    default:
        return std::nullopt;
    }
}

} // namespace

void WritePropertyEntry(TCustomIniFile& ini, TObject* component, const std::string& propertyName,
                        const TSettingNames& names, const TTextForms& forms)
{
    const TPropInfo* prop = GetPropInfo(component, propertyName);
    if (prop == nullptr)
        return;
    // A kind with no text form yields no value, so nothing is written.
    if (const std::optional<std::string> text = PropertyIniText(component, *prop, forms))
        ini.WriteString(names.Section, names.Entry, *text);
}

void ReadPropertyEntry(TCustomIniFile& ini, TObject* component, const std::string& propertyName,
                       const TSettingNames& names, const TTextForms& forms)
{
    const TPropInfo* prop = GetPropInfo(component, propertyName);
    if (prop == nullptr)
        return;
    switch (prop->Kind) {
    case TTypeKind::Integer:
    case TTypeKind::Int64: {
        const std::int32_t current = Low32(prop->GetOrd(component));
        // The default given to ReadString here is empty; the current value is handed to the parser
        // instead.
        const std::int32_t value = IniTextToInteger(ini.ReadString(names.Section, names.Entry, ""), current);
        SetOrdinalChecked(component, *prop, value);
        break;
    }
    case TTypeKind::Enumeration: {
        const std::string text = ini.ReadString(names.Section, names.Entry, EnumerationName(*prop, prop->GetOrd(component)));
        SetOrdinalChecked(component, *prop, EnumerationValue(*prop, text));
        break;
    }
    case TTypeKind::Float: {
        const double current = prop->GetFloat(component);
        const auto value = IniTextToFloat(ini.ReadString(names.Section, names.Entry, ""), forms.DecimalSeparator);
        // An empty or unparsable entry yields no value, and the property keeps what it had.
        prop->SetFloat(component, value.value_or(current));
        break;
    }
    case TTypeKind::ShortString: {
        std::string text = ini.ReadString(names.Section, names.Entry, prop->GetStr(component));
        // Text longer than the property's MaxLength is cut: with MaxLength 10, a 15-character
        // entry keeps its first 10.
        if (static_cast<int>(text.size()) > prop->MaxLength)
            text.resize(static_cast<std::size_t>(prop->MaxLength));
        prop->SetStr(component, text);
        break;
    }
    case TTypeKind::WString:
        // The current wide value goes through ANSI to serve as the default and comes back through
        // AnsiToWide. A missing entry therefore reassigns the value in its round-tripped form.
        prop->SetWStr(component, forms.AnsiToWide(ini.ReadString(names.Section, names.Entry,
                                                                 forms.WideToAnsi(prop->GetWStr(component)))));
        break;
    default:
        break;
    }
}
