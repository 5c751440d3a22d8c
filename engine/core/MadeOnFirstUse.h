#pragma once
// A value that a function makes the first time it is asked for (a sound's samples, a picture's
// pixels), so that what is never heard or drawn — a headless game's — is never made. Made once,
// even when a mixer thread and the main thread ask at the same moment; or given outright.
#include <functional>
#include <memory>
#include <mutex>
#include <utility>

namespace engine {

template <class T>
class MadeOnFirstUse {
 public:
  MadeOnFirstUse() = default;
  explicit MadeOnFirstUse(std::shared_ptr<const T> value) : value_(std::move(value)) {}

  // `make` runs at the first Get.
  void SetMaker(std::function<T()> make) { make_ = std::move(make); }
  // A value still to be made is replaced, never made over this one.
  void Set(T value) {
    std::call_once(made_, [] {});
    make_ = nullptr;
    value_ = std::make_shared<const T>(std::move(value));
  }
  const std::shared_ptr<const T>& Get() const {
    std::call_once(made_, [this] {
      if (!make_) return;
      value_ = std::make_shared<const T>(make_());
      make_ = nullptr;
    });
    return value_;
  }

 private:
  mutable std::once_flag made_;
  mutable std::function<T()> make_;
  mutable std::shared_ptr<const T> value_;
};

}  // namespace engine
