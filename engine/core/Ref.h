#pragma once

#include <memory>

namespace engine {

// Shared by an object and every weak reference to it; cleared when the object is destroyed.
struct LifeToken {
    void* target = nullptr;
};
using LifeTokenPtr = std::shared_ptr<LifeToken>;

// A weak reference that reads as empty once its target is destroyed (marked for destruction).
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { Reset(p); }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o) { Reset(o.Get()); }

    void Reset(T* p = nullptr) {
        ptr_ = p;
        token_ = p ? p->Token() : nullptr;
    }
    T* Get() const { return token_ && token_->target ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }

private:
    T* ptr_ = nullptr;
    LifeTokenPtr token_;
};

} // namespace engine
