// Published properties: a component lists the properties it publishes, each
// with its kind, so that code can read and write a property found by its name
// at run time (the settings file does, for an action's Checked).
#pragma once

#include "Component.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

enum class TTypeKind {
    Integer,     // up to 32 bits, with a range
    Int64,
    Enumeration, // Boolean included
    Float,
    ShortString, // up to 255 single-byte characters
    WString,     // UTF-16 text
    LString,     // long single-byte text
    Char,
    WChar,
    Set,
    Class,
    Method,
    Variant,
    Array,
    Record,
    Interface,
    DynArray,
};

struct TPropInfo {
    std::string Name;
    TTypeKind Kind = TTypeKind::Integer;
    // Ordinal kinds: the value's range, and for enumerations the identifiers
    // of the values MinValue, MinValue + 1, ...
    std::int64_t MinValue = INT32_MIN;
    std::int64_t MaxValue = INT32_MAX;
    std::vector<std::string> Identifiers;
    int MaxLength = 255; // short strings

    std::function<std::int64_t(TObject*)> GetOrd;
    std::function<void(TObject*, std::int64_t)> SetOrd;
    std::function<double(TObject*)> GetFloat;
    std::function<void(TObject*, double)> SetFloat;
    std::function<std::string(TObject*)> GetStr;
    std::function<void(TObject*, const std::string&)> SetStr;
    std::function<std::wstring(TObject*)> GetWStr;
    std::function<void(TObject*, const std::wstring&)> SetWStr;
};

// The properties one class publishes, its ancestors' included.
class TPropList {
public:
    const TPropInfo* Find(const std::string& name) const; // ASCII letters, any case
    TPropList& Add(TPropInfo info);
    const std::vector<TPropInfo>& Items() const { return FItems; }

    template <class T>
    TPropList& Boolean(const std::string& name, bool (T::*get)() const, void (T::*set)(bool))
    {
        TPropInfo p = Ordinal<T, bool>(name, TTypeKind::Enumeration, get, set);
        p.MinValue = 0;
        p.MaxValue = 1;
        p.Identifiers = {"False", "True"};
        return Add(std::move(p));
    }
    template <class T, class V>
    TPropList& Enumeration(const std::string& name, std::vector<std::string> identifiers,
                           V (T::*get)() const, void (T::*set)(V))
    {
        TPropInfo p = Ordinal<T, V>(name, TTypeKind::Enumeration, get, set);
        p.MinValue = 0;
        p.MaxValue = static_cast<std::int64_t>(identifiers.size()) - 1;
        p.Identifiers = std::move(identifiers);
        return Add(std::move(p));
    }
    template <class T, class V>
    TPropList& Integer(const std::string& name, std::int64_t min, std::int64_t max,
                       V (T::*get)() const, void (T::*set)(V))
    {
        TPropInfo p = Ordinal<T, V>(name, TTypeKind::Integer, get, set);
        p.MinValue = min;
        p.MaxValue = max;
        return Add(std::move(p));
    }
    template <class T>
    TPropList& Int64(const std::string& name, std::int64_t (T::*get)() const, void (T::*set)(std::int64_t))
    {
        TPropInfo p = Ordinal<T, std::int64_t>(name, TTypeKind::Int64, get, set);
        p.MinValue = INT64_MIN;
        p.MaxValue = INT64_MAX;
        return Add(std::move(p));
    }
    template <class T>
    TPropList& Float(const std::string& name, double (T::*get)() const, void (T::*set)(double))
    {
        TPropInfo p;
        p.Name = name;
        p.Kind = TTypeKind::Float;
        p.GetFloat = [get](TObject* o) { return (static_cast<T*>(o)->*get)(); };
        p.SetFloat = [set](TObject* o, double v) { (static_cast<T*>(o)->*set)(v); };
        return Add(std::move(p));
    }
    // A single-byte text: a short string of maxLength, or a long string.
    template <class T>
    TPropList& String(const std::string& name, TTypeKind kind, int maxLength,
                      std::string (T::*get)() const, void (T::*set)(const std::string&))
    {
        TPropInfo p;
        p.Name = name;
        p.Kind = kind;
        p.MaxLength = maxLength;
        p.GetStr = [get](TObject* o) { return (static_cast<T*>(o)->*get)(); };
        p.SetStr = [set](TObject* o, const std::string& v) { (static_cast<T*>(o)->*set)(v); };
        return Add(std::move(p));
    }
    template <class T>
    TPropList& WideString(const std::string& name, std::wstring (T::*get)() const,
                          void (T::*set)(const std::wstring&))
    {
        TPropInfo p;
        p.Name = name;
        p.Kind = TTypeKind::WString;
        p.GetWStr = [get](TObject* o) { return (static_cast<T*>(o)->*get)(); };
        p.SetWStr = [set](TObject* o, const std::wstring& v) { (static_cast<T*>(o)->*set)(v); };
        return Add(std::move(p));
    }
    // A property of a kind that the settings file leaves alone.
    TPropList& Other(const std::string& name, TTypeKind kind);

private:
    template <class T, class V>
    static TPropInfo Ordinal(const std::string& name, TTypeKind kind, V (T::*get)() const, void (T::*set)(V))
    {
        TPropInfo p;
        p.Name = name;
        p.Kind = kind;
        p.GetOrd = [get](TObject* o) { return static_cast<std::int64_t>((static_cast<T*>(o)->*get)()); };
        p.SetOrd = [set](TObject* o, std::int64_t v) { (static_cast<T*>(o)->*set)(static_cast<V>(v)); };
        return p;
    }

    std::vector<TPropInfo> FItems;
};

// Mixed into a class that publishes properties.
class TPublished {
public:
    virtual ~TPublished() = default;
    virtual const TPropList& PublishedProperties() const = 0;
};

// The published property of that name (ASCII letters in any case), or null.
const TPropInfo* GetPropInfo(TObject* instance, const std::string& name);
