#pragma once

#include <memory>

namespace quennath::render::detail {

class Context;

enum class ObjectKind { Texture, Framebuffer, Buffer, VertexArray, Program };

/// Owns one object of the driver. It tests false, and is harmless, once its context has gone.
class DeviceObject {
 public:
  DeviceObject() = default;
  DeviceObject(Context& context, ObjectKind kind);
  DeviceObject(DeviceObject&& other) noexcept;
  DeviceObject& operator=(DeviceObject&& other) noexcept;
  ~DeviceObject();

  explicit operator bool() const { return !owner_.expired(); }
  unsigned Name() const { return name_; }

 private:
  std::weak_ptr<Context> owner_;
  ObjectKind kind_ = ObjectKind::Texture;
  unsigned name_ = 0;
};

}  // namespace quennath::render::detail
