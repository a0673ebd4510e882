// SPDX-License-Identifier: MIT
// Constructor injection. A class names the parameters of the constructor the container should
// call with a nested alias:
//
//   class AppController : public platform::IInitializable {
//    public:
//     using InjectCtor = platform::Ctor<AppEventsBroadcaster&, DataContainer&>;
//     AppController(AppEventsBroadcaster& events, DataContainer& data);
//   };
//
// Each parameter is resolved from the container in order, left to right:
//   T& / const T&     the bound T (an error when there is none);
//   T*                the bound T, or null when there is none;
//   std::vector<T*>   every T bound in the container and its parents;
//   Ref<T>            a handle to the bound scene object T;
//   DiContainer&      the container that builds the object.
// A class without `InjectCtor` is made with its default constructor.
//
// After construction the container calls the injection methods: `T::InjectMethods` when the
// class declares it (a tuple of member function pointers, called in order: the way to reach a
// base class's method, or a private one), else `T::Construct` when there is one. Parameters
// follow the rules above. The alias, the tuple and Construct must be public (the container
// cannot see private names, and would then quietly use the default constructor or skip the
// method); Construct must not be overloaded or a template.
#pragma once

namespace platform {

template <class... Args>
struct Ctor {};

}  // namespace platform
