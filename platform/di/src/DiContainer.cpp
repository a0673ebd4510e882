// SPDX-License-Identifier: MIT
#include "platform/DiContainer.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

#include "platform/Context.h"

namespace platform {
namespace detail {

// Records bindings and turns requests for a type into objects. AddBinding and AddContract fill
// index_, which ResolveRaw and ResolveAllRaw search from this container up through its parents,
// handing what they find to Produce on the container that holds the binding. Produce checks it,
// guards against cycles, calls make and passes ownership to Keep, whose list the destructor
// releases in reverse. Since make can ask for dependencies, building is recursive, and g_building
// holds the current path.
std::string Demangle(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && text ? std::string(text.get()) : std::string(type.name());
}

// Drops the scope but keeps template arguments: the last :: is looked for only before the first <,
// so platform::Foo<a::Bar> gives Foo<a::Bar> and not Bar>.
std::string ShortTypeName(const std::string& name) {
  const std::string head = name.substr(0, name.find('<'));
  const auto colon = head.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace detail

namespace {

// The bindings being made on this thread, outermost first: a request for one of them again is
// a cycle, and the path is what the messages show.
thread_local std::vector<const detail::Binding*> g_building;

std::string WhileBuilding() {
  if (g_building.empty()) return {};
  std::string path;
  for (const auto* b : g_building) path += (path.empty() ? "'" : " -> '") + *b->concreteName + "'";
  return " (while building " + path + ")";
}

// Marks a binding as being built while Produce makes its object. When A needs B and B needs A, the
// second request for A finds building at 1 and throws with the path 'A' -> 'B' -> 'A'. The throw
// comes before the count and stack change, because a constructor that throws gets no destructor
// call to undo them.
class BuildGuard {
 public:
  explicit BuildGuard(detail::Binding& binding) : binding_(binding) {
    if (binding.building > 0) {
      auto first = std::find(g_building.begin(), g_building.end(), &binding);
      std::vector<const detail::Binding*> cycle(first, g_building.end());
      std::string path;
      for (const auto* b : cycle) path += "'" + *b->concreteName + "' -> ";
      path += "'" + *binding.concreteName + "'";
      throw DiException(fmt::format("Circular dependency: {}", path));
    }
    ++binding.building;
    g_building.push_back(&binding);
  }
  ~BuildGuard() {
    --binding_.building;
    g_building.pop_back();
  }
  BuildGuard(const BuildGuard&) = delete;
  BuildGuard& operator=(const BuildGuard&) = delete;

 private:
  detail::Binding& binding_;
};

bool IsLifecycle(std::type_index type) {
  return type == typeid(IInitializable) || type == typeid(ITickable) || type == typeid(ILateTickable) ||
         type == typeid(IFixedTickable) || type == typeid(IDisposable);
}

bool IsSingle(const detail::Binding& b) {
  return b.scope == detail::Scope::Single || (b.scope == detail::Scope::Unset && b.source == detail::Source::Instance);
}

}  // namespace

DiContainer::DiContainer(DiContainer* parent, Context* context) : parent_(parent), context_(context) {}

DiContainer::~DiContainer() {
  // Newest first: everything an object was built from is still there when it goes.
  for (auto it = kept_.rbegin(); it != kept_.rend(); ++it) {
    // Released one by one because clearing a vector promises no order of destruction.
    it->owner.reset();
    if (Object* o = it->destroyWithContext.Get(); o && Engine::Exists()) Engine::Current().Destroy(*o);
  }
  kept_.clear();
  installers_.clear();
}

detail::Binding& DiContainer::AddBinding() {
  bindings_.push_back(std::make_unique<detail::Binding>());
  bindings_.back()->order = bindings_.size() - 1;
  return *bindings_.back();
}

// Keeps each list in binding order even when a contract is added late: with bindings 0 and 2
// listed for a type, adding 1 puts it between them. A contract the binding already has is ignored,
// so it is not listed twice.
void DiContainer::AddContract(detail::Binding& binding, detail::ContractEntry entry) {
  if (binding.ContractFor(entry.type)) return;
  binding.contracts.push_back(entry);
  auto& list = index_[entry.type];
  auto pos = std::upper_bound(list.begin(), list.end(), binding.order,
                              [](std::size_t order, const detail::Binding* b) { return order < b->order; });
  list.insert(pos, &binding);
}

bool DiContainer::HasBinding(std::type_index type) const {
  for (const DiContainer* c = this; c; c = c->parent_)
    if (auto it = c->index_.find(type); it != c->index_.end() && !it->second.empty()) return true;
  return false;
}

void DiContainer::Install(InstallerBase& installer) {
  installer.container_ = this;
  installer.InstallBindings();
}

// The nearest container with a binding for the type wins and hides those of its parents. Two or
// more in that container are an error, even for an optional request.
void* DiContainer::ResolveRaw(std::type_index type, const std::string& name, bool optional) {
  for (DiContainer* c = this; c; c = c->parent_) {
    auto it = c->index_.find(type);
    if (it == c->index_.end() || it->second.empty()) continue;
    if (it->second.size() > 1)
      throw DiException(fmt::format("{} bindings serve type '{}' where one was expected{}", it->second.size(), name,
                                    WhileBuilding()));
    detail::Binding& b = *it->second.front();
    return c->Produce(b, *b.ContractFor(type), *this);
  }
  if (optional) return nullptr;
  throw DiException(fmt::format("No binding was found for type '{}'{}", name, WhileBuilding()));
}

// Unlike ResolveRaw, gathers from this container and its parents, nearest first and in binding
// order within each.
std::vector<void*> DiContainer::ResolveAllRaw(std::type_index type) {
  std::vector<void*> out;
  for (DiContainer* c = this; c; c = c->parent_) {
    auto it = c->index_.find(type);
    if (it == c->index_.end()) continue;
    // A copy, because making an object may add bindings to this same list.
    const auto bindings = it->second;
    for (detail::Binding* b : bindings) out.push_back(c->Produce(*b, *b->ContractFor(type), *this));
  }
  return out;
}

// Runs over the whole list in ValidateBindings and again from Produce, which covers bindings
// resolved during installation or added after validation.
void DiContainer::CheckUsable(const detail::Binding& b) const {
  const std::string& name = *b.concreteName;
  if (b.contracts.empty())
    throw DiException(fmt::format(
        "The binding of '{}' binds no contract: the class implements no lifecycle interface; name its interfaces with "
        "AlsoAs<>()",
        name));
  if (!b.make)
    throw DiException(fmt::format(
        "The binding of '{}' has no way to make the object: give it a concrete class with To<>() or a From...() source",
        name));
  if (b.scope == detail::Scope::Unset && b.source != detail::Source::Instance)
    throw DiException(
        fmt::format("The binding of '{}' has no scope: finish it with AsSingle() or AsTransient()", name));
  if (b.scope == detail::Scope::Transient) {
    if (b.source == detail::Source::Instance)
      throw DiException(fmt::format("The binding of '{}' is an instance and cannot be transient", name));
    if (b.nonLazy)
      throw DiException(fmt::format("The binding of '{}' is created at once (NonLazy), which needs AsSingle()", name));
    for (auto& c : b.contracts)
      if (IsLifecycle(c.type))
        throw DiException(
            fmt::format("The binding of '{}' is transient but bound under '{}': lifecycle interfaces need AsSingle()",
                        name, *c.name));
  }
}

void DiContainer::ValidateBindings() const {
  for (auto& b : bindings_) CheckUsable(*b);
}

// Dependencies come from this container, which holds the binding, and not from the requester, so a
// parent's binding is not built from a child's. Ownership differs by scope: a single is kept here
// for later requests, while a transient is kept by the container that asked and lasts as long as
// that one.
void* DiContainer::Produce(detail::Binding& b, const detail::ContractEntry& contract, DiContainer& requester) {
  if (b.made) {
    // A destroyed scene object is not made again: b.single would dangle, so the request fails.
    if (b.hasHandle && !b.singleHandle.IsValid())
      throw DiException(fmt::format("The scene object bound to '{}' no longer exists", *contract.name));
    return contract.cast(b.single);
  }
  CheckUsable(b);
  BuildGuard guard(b);
  detail::Made made = b.make(*this);
  void* object = made.object;
  if (IsSingle(b)) {
    b.made = true;
    b.single = object;
    b.singleHandle = made.handle;
    b.hasHandle = made.handle.IsValid();
    // Kept only after make returns, so dependencies made here on the way are already in kept_ and
    // outlive this object in the destructor's reverse pass.
    Keep(std::move(made));
  } else {
    requester.Keep(std::move(made));
  }
  return contract.cast(object);
}

void DiContainer::Keep(detail::Made made) {
  if (made.owner || made.destroyWithContext.IsValid()) kept_.push_back(std::move(made));
}

void DiContainer::CreateNonLazy() {
  // By index, since making an object may add bindings: the vector could reallocate, and the new
  // ones are visited too.
  for (std::size_t i = 0; i < bindings_.size(); ++i) {
    detail::Binding& b = *bindings_[i];
    if (b.nonLazy && !b.made) Produce(b, b.contracts.front(), *this);
  }
}

void DiContainer::InjectGameObject(GameObject& root) {
  // Held as Refs because injecting one component may destroy another, which would leave a raw
  // pointer dangling.
  std::vector<Ref<Component>> components;
  for (Component* c : root.GetComponentsInChildren<Component>(true)) components.emplace_back(c);
  for (auto& ref : components) {
    Component* c = ref.Get();
    if (!c) continue;
    if (auto* injectable = dynamic_cast<IInjectable*>(c); injectable && MarkInjected(*c))
      injectable->InjectDependencies(*this);
  }
}

GameObject& DiContainer::InstantiateTemplate(std::string_view path) {
  GameObject* root = RequireProvider("A resource template").InstantiateTemplate(path, ContextScene());
  if (!root) throw DiException(fmt::format("No resource template '{}' was found", path));
  try {
    InjectGameObject(*root);
  } catch (...) {
    // Removes the half-injected copy, as the caller gets no reference with which to destroy it.
    if (Engine::Exists()) Engine::Current().Destroy(*root);
    throw;
  }
  return *root;
}

// A container's own provider takes precedence over its parents'; null means none in the chain has
// one.
IResourceProvider* DiContainer::ResourceProvider() const {
  for (const DiContainer* c = this; c; c = c->parent_)
    if (c->provider_) return c->provider_;
  return nullptr;
}

IResourceProvider& DiContainer::RequireProvider(std::string_view what) const {
  if (IResourceProvider* p = ResourceProvider()) return *p;
  throw DiException(fmt::format("{} needs a resource provider, and the context has none", what));
}

Scene& DiContainer::ContextScene() const { return ContextRoot().GetScene(); }

GameObject& DiContainer::ContextRoot() const {
  if (!context_) throw DiException("This container belongs to no context, so it cannot make or find scene objects");
  return context_->GetGameObject();
}

}  // namespace platform
