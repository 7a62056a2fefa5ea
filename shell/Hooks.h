#pragma once
// Method pointers: a code part and an object part. Screens install them in the form; the form calls
// them without knowing who is behind them.
#include <type_traits>

template <typename... Args>
struct THook {
  using TCode = void (*)(void*, Args...);
  TCode Code = nullptr;
  void* Data = nullptr;

  bool Assigned() const { return Code != nullptr; }
  void Clear() {
    Code = nullptr;
    Data = nullptr;
  }
  // Calling an unassigned hook does nothing.
  void operator()(Args... args) const {
    if (Code) Code(Data, args...);
  }
  bool operator==(const THook&) const = default;
};

namespace mirelo_detail {
template <typename M>
struct TMethodTraits;
template <typename C, typename... A>
struct TMethodTraits<void (C::*)(A...)> {
  using TClass = C;
  using THookType = THook<A...>;
  template <auto M>
  static void Call(void* object, A... args) {
    (static_cast<C*>(object)->*M)(args...);
  }
};
}  // namespace mirelo_detail

// MakeHook<&TField::Step>(this): a hook that calls this->Step.
template <auto Method, typename C>
auto MakeHook(C* object) {
  using Traits = mirelo_detail::TMethodTraits<decltype(Method)>;
  static_assert(std::is_base_of_v<typename Traits::TClass, C>, "method of another class");
  typename Traits::THookType h;
  h.Code = &Traits::template Call<Method>;
  h.Data = static_cast<typename Traits::TClass*>(object);
  return h;
}

// A one-shot hook is copied, cleared and then called, so its handler may install a new one.
template <typename... Args>
void CallOneShot(THook<Args...>& hook, Args... args) {
  THook<Args...> copy = hook;
  hook.Clear();
  copy(args...);
}

using TNotifyHook = THook<>;
using TEndHook = THook<bool>;
using TKeyHook = THook<unsigned char, unsigned char>;
using TMouseHook = THook<unsigned char, unsigned char>;
using TMouseMoveHook = THook<short, short>;
