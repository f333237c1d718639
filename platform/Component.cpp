/*
 * Keeps each owner's list of owned components in creation order. Construction appends to the list;
 * destruction frees the owned components newest first, then unlinks the component from its own
 * owner.
 */
#include "Component.h"

#include <algorithm>

TComponent::TComponent(TComponent* owner) : FOwner(owner)
{
    if (FOwner != nullptr)
        FOwner->Insert(this);
}

TComponent::~TComponent()
{
    DestroyComponents();
    if (FOwner != nullptr)
        FOwner->Remove(this);
}

void TComponent::DestroyComponents()
{
    while (!FComponents.empty())
        delete FComponents.back(); // its destructor removes it from the list
}

void TComponent::Remove(TComponent* component)
{
    // Searching from the back finds the newest entry at once, which is the one DestroyComponents
    // frees each time.
    auto it = std::find(FComponents.rbegin(), FComponents.rend(), component);
    if (it != FComponents.rend())
        FComponents.erase(std::next(it).base());
}
