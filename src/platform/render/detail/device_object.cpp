/*
 * Makes driver objects and has the context delete them when their owner ends. The weak link to the
 * context decides whether there is anything to delete: a default object has none, and one that
 * outlives its context finds it expired.
 */
#include "platform/render/detail/device_object.h"

#include <utility>

#include "platform/render/detail/context.h"

namespace quennath::render::detail {
namespace {

GLuint Generate(ObjectKind kind) {
  GLuint name = 0;
  switch (kind) {
    case ObjectKind::Texture: glGenTextures(1, &name); break;
    case ObjectKind::Framebuffer: glGenFramebuffers(1, &name); break;
    case ObjectKind::Buffer: glGenBuffers(1, &name); break;
    case ObjectKind::VertexArray: glGenVertexArrays(1, &name); break;
    case ObjectKind::Program: name = glCreateProgram(); break;
  }
  return name;
}

}  // namespace

// The context must already be held by a shared pointer; otherwise the link is empty and the object
// is never deleted.
DeviceObject::DeviceObject(Context& context, ObjectKind kind)
    : owner_(context.weak_from_this()), kind_(kind), name_(Generate(kind)) {}

DeviceObject::DeviceObject(DeviceObject&& other) noexcept
    : owner_(std::move(other.owner_)), kind_(other.kind_), name_(std::exchange(other.name_, 0)) {}

DeviceObject& DeviceObject::operator=(DeviceObject&& other) noexcept {
  // The swap hands the old object to `other`, whose destructor deletes it.
  std::swap(owner_, other.owner_);
  std::swap(kind_, other.kind_);
  std::swap(name_, other.name_);
  return *this;
}

DeviceObject::~DeviceObject() {
  if (const auto context = owner_.lock()) context->Delete(kind_, name_);
}

}  // namespace quennath::render::detail
