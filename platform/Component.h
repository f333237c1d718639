// Components with an owner: an owner frees what it owns when it is destroyed,
// the most recently created first.
#pragma once

#include <functional>
#include <string>
#include <vector>

// The root of everything that can be the sender of an event.
class TObject {
public:
    virtual ~TObject() = default;
};

// An event handler: a callback that receives the object that raised the event.
using TNotifyEvent = std::function<void(TObject* sender)>;

class TComponent : public TObject {
public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return FOwner; }
    const std::string& Name() const { return FName; }
    void SetName(const std::string& name) { FName = name; }
    int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    TComponent* Component(int index) const { return FComponents[index]; }

    // Frees every owned component, last created first.
    void DestroyComponents();

private:
    void Insert(TComponent* component) { FComponents.push_back(component); }
    void Remove(TComponent* component);

    TComponent* FOwner;
    std::string FName;
    std::vector<TComponent*> FComponents;
};
