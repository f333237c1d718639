/*
 * Finds published properties by name and builds property lists, where each Add returns the list so
 * that calls chain.
 */
#include "TypInfo.h"

#include "NameIndex.h"

const TPropInfo* TPropList::Find(const std::string& name) const
{
    // A linear scan: of two entries with the same name, the first one added wins.
    for (const TPropInfo& p : FItems)
        if (CompareTextAscii(p.Name, name) == 0)
            return &p;
    return nullptr;
}

TPropList& TPropList::Add(TPropInfo info)
{
    FItems.push_back(std::move(info));
    return *this;
}

TPropList& TPropList::Other(const std::string& name, TTypeKind kind)
{
    TPropInfo p;
    p.Name = name;
    p.Kind = kind;
    return Add(std::move(p));
}

const TPropInfo* GetPropInfo(TObject* instance, const std::string& name)
{
    // Objects that publish no properties give null.
    auto* published = dynamic_cast<TPublished*>(instance);
    return published != nullptr ? published->PublishedProperties().Find(name) : nullptr;
}
