/*
 * Looks up types by name, and methods and fields by name within a type. Each type keeps its
 * entries in a list, with an index from name to position, so adding a known name overwrites the
 * entry in place.
 */
#include "engine/core/TypeInfo.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

#include <cxxabi.h>

#include <cstdlib>

namespace engine {

const MethodInfo* TypeInfoBase::FindMethod(const std::string& name) const {
    auto it = methodIndex_.find(name);
    return it == methodIndex_.end() ? nullptr : &methods_[it->second];
}

const FieldInfo* TypeInfoBase::FindField(const std::string& name) const {
    auto it = fieldIndex_.find(name);
    return it == fieldIndex_.end() ? nullptr : &fields_[it->second];
}

void TypeInfoBase::AddMethod(MethodInfo m) {
    auto it = methodIndex_.find(m.name);
    if (it != methodIndex_.end()) {
        methods_[it->second] = std::move(m); // a derived class replaces the base's method
        return;
    }
    // The size before the push is the new entry's position. With A and B stored, a new A reuses
    // slot 0 and C gets slot 2.
    methodIndex_[m.name] = methods_.size();
    methods_.push_back(std::move(m));
}

void TypeInfoBase::AddField(FieldInfo f) {
    auto it = fieldIndex_.find(f.name);
    if (it != fieldIndex_.end()) {
        fields_[it->second] = std::move(f);
        return;
    }
    fieldIndex_[f.name] = fields_.size();
    fields_.push_back(std::move(f));
}

namespace {
// Created on first use, so static initialisers in other source files can register types in any
// order.
std::map<std::string, const TypeInfoBase*>& Registry() {
    static std::map<std::string, const TypeInfoBase*> r;
    return r;
}
} // namespace

void TypeRegistry::Register(const std::string& name, const TypeInfoBase* info) {
    // Keeps just the pointer, so info must outlive its use here. Registering a name again replaces
    // the earlier entry.
    Registry()[name] = info;
}

const TypeInfoBase* TypeRegistry::Find(const std::string& name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : it->second;
}

std::vector<std::string> TypeRegistry::Names() {
    std::vector<std::string> out;
    for (auto& [n, _] : Registry()) {
        out.push_back(n);
    }
    return out;
}

namespace detail {

std::string ShortTypeName(const std::type_info& t) {
    int status = 0;
    char* d = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
    // Copied before the free below, since __cxa_demangle allocates its result with malloc.
    // "a::b::C" ends up as "C"; if demangling fails, the raw name is used.
    std::string name = status == 0 && d ? d : t.name();
    std::free(d);
    auto pos = name.rfind("::");
    return pos == std::string::npos ? name : name.substr(pos + 2);
}

// Overwrites both lists, so it must run before a derived type adds its own entries. The name
// indexes are not copied here.
void CopyBaseInfo(std::vector<MethodInfo>& methods, std::vector<FieldInfo>& fields,
                  const TypeInfoBase& base) {
    methods = base.Methods();
    fields = base.Fields();
}

// Reads the owner through the promise, so the coroutine frame must still exist at this call.
void NameSequence(const Sequence& s, const std::string& name) {
    Behaviour* owner = s.Promise()->owner;
    owner->World().NameSequence(owner, s.Id(), name);
}

} // namespace detail

} // namespace engine
