// How one published property is kept in an INI file: the scrambled section
// and entry names, and the property's value in the text form of its kind.
#pragma once

#include "Component.h"
#include "CustomIniFile.h"
#include "PropertyText.h"

#include <string>

struct TSettingNames {
    std::string Section; // the component's name
    std::string Entry;   // the property's name as the caller spelled it
};

TSettingNames SettingNames(const std::string& componentName, const std::string& propertyName,
                           const std::string& key);

// Writes the property's value; properties of other kinds, and names the
// component does not publish, write nothing.
void WritePropertyEntry(TCustomIniFile& ini, TObject* component, const std::string& propertyName,
                        const TSettingNames& names, const TTextForms& forms);
// Reads the entry with the property's current value as default and assigns it.
void ReadPropertyEntry(TCustomIniFile& ini, TObject* component, const std::string& propertyName,
                       const TSettingNames& names, const TTextForms& forms);
