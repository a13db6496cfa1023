#include "engine/core/TypeInfo.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

#include <cxxabi.h>

#include <cstdio>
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
std::map<std::string, const TypeInfoBase*>& Registry() {
    static std::map<std::string, const TypeInfoBase*> r;
    return r;
}
} // namespace

void TypeRegistry::Register(const std::string& name, const TypeInfoBase* info) {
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
    std::string name = status == 0 && d ? d : t.name();
    std::free(d);
    auto pos = name.rfind("::");
    return pos == std::string::npos ? name : name.substr(pos + 2);
}

void CopyBaseInfo(std::vector<MethodInfo>& methods, std::vector<FieldInfo>& fields,
                  const TypeInfoBase& base) {
    methods = base.Methods();
    fields = base.Fields();
}

void NameSequence(const Sequence& s, const std::string& name) {
    if (auto* rt = Runtime::Current()) {
        rt->NameSequence(s.Id(), name);
    }
}

SceneObject* ResolveObject(const nlohmann::json& j, FieldContext& ctx, std::string& err) {
    if (!j.is_string()) {
        err = "expected a path (string)";
        return nullptr;
    }
    SceneObject* o = ctx.Resolve(j.get<std::string>());
    if (!o) {
        err = "no object at \"" + j.get<std::string>() + "\"";
    }
    return o;
}

Component* FindComponentOn(SceneObject* o, bool (*matches)(Component*)) {
    for (auto& c : o->Components()) {
        if (matches(c.get())) {
            return c.get();
        }
    }
    return nullptr;
}

SceneObject* RemapObject(const Remapper& r, SceneObject* o) {
    return r.object ? r.object(o) : nullptr;
}

Component* RemapComponent(const Remapper& r, Component* c) {
    return r.component ? r.component(c) : nullptr;
}

bool ReadFloats(const nlohmann::json& j, float* out, int n, std::string& err) {
    if (!j.is_array() || static_cast<int>(j.size()) != n) {
        err = "expected a list of " + std::to_string(n) + " numbers";
        return false;
    }
    for (int i = 0; i < n; ++i) {
        if (!j[i].is_number()) {
            err = "expected a list of " + std::to_string(n) + " numbers";
            return false;
        }
        out[i] = j[i].get<float>();
    }
    return true;
}

} // namespace detail

bool FieldCodec<Vec3>::Read(const nlohmann::json& j, Vec3& out, FieldContext&, std::string& err) {
    if (j.is_array() && j.size() == 2) {
        out.z = 0;
        return detail::ReadFloats(j, &out.x, 2, err);
    }
    return detail::ReadFloats(j, &out.x, 3, err);
}

bool FieldCodec<Color>::Read(const nlohmann::json& j, Color& out, FieldContext&, std::string& err) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        unsigned r = 0, g = 0, b = 0, a = 255;
        int n = 0;
        if (s.size() == 7 && s[0] == '#') {
            n = std::sscanf(s.c_str() + 1, "%2x%2x%2x", &r, &g, &b);
            n = n == 3 ? 4 : 0;
        } else if (s.size() == 9 && s[0] == '#') {
            n = std::sscanf(s.c_str() + 1, "%2x%2x%2x%2x", &r, &g, &b, &a);
        }
        if (n != 4) {
            err = "expected a colour \"#rrggbb\" or \"#rrggbbaa\"";
            return false;
        }
        out = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
        return true;
    }
    if (j.is_array() && j.size() == 3) {
        out.a = 1;
        return detail::ReadFloats(j, &out.r, 3, err);
    }
    return detail::ReadFloats(j, &out.r, 4, err);
}

bool FieldCodec<Ref<SceneObject>>::Read(const nlohmann::json& j, Ref<SceneObject>& out,
                                        FieldContext& ctx, std::string& err) {
    if (j.is_null()) {
        out.Reset();
        return true;
    }
    SceneObject* o = detail::ResolveObject(j, ctx, err);
    if (!o) {
        return false;
    }
    out.Reset(o);
    return true;
}

void FieldCodec<Ref<SceneObject>>::Remap(Ref<SceneObject>& v, const Remapper& r) {
    if (SceneObject* o = v.Get()) {
        if (SceneObject* m = detail::RemapObject(r, o)) {
            v.Reset(m);
        }
    }
}

} // namespace engine
