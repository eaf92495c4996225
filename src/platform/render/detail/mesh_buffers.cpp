#include "platform/render/detail/mesh_buffers.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <span>

#include <fmt/core.h>

#include "core/errors.h"

namespace quennath::render::detail {
namespace {

struct Stream {
  std::span<const std::byte> Bytes;
  GLint Components = 4;
  GLenum Type = GL_FLOAT;
};

template <class T>
std::span<const std::byte> BytesOf(const std::vector<T>& list) {
  return std::as_bytes(std::span(list));
}

const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// The driver would read past the buffers for either mistake.
void RequireWellFormed(const Mesh& mesh) {
  const MeshData& data = mesh.Data();
  const std::size_t count = data.Positions.size();
  const auto fits = [count](const auto& list) { return list.empty() || list.size() == count; };
  if (!fits(data.Normals) || !fits(data.Colors) || !fits(data.Uvs) ||
      !std::ranges::all_of(data.Extras, fits) || data.Extras.size() > MeshData::kMostExtras)
    throw InvalidOperationError(
        fmt::format("the lists of the mesh \"{}\" do not match its positions", mesh.Name()));
  for (const auto& indices : data.SubMeshes)
    if (!indices.empty() && std::ranges::max(indices) >= count)
      throw InvalidOperationError(
          fmt::format("a triangle of the mesh \"{}\" names a vertex it lacks", mesh.Name()));
}

/// Copies each vertex's entry of `stream`, `size` bytes, to `start` within its vertex in `into`.
template <std::size_t size>
void Spread(std::span<const std::byte> stream, std::byte* into, std::size_t start,
            std::size_t stride, std::size_t count) {
  const std::byte* from = stream.data();
  for (std::size_t vertex = 0; vertex < count; ++vertex, from += size)
    std::memcpy(into + vertex * stride + start, from, size);
}

template <std::size_t streamCount>
void Interleave(const std::array<Stream, streamCount>& streams,
                const std::array<std::size_t, streamCount>& starts, std::size_t stride,
                std::size_t count) {
  auto* into = static_cast<std::byte*>(
      glMapBufferRange(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(count * stride),
                       GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT));
  if (!into) throw InvalidOperationError("the device gave no memory for a mesh's vertices");
  for (std::size_t attribute = 0; attribute < streamCount; ++attribute) {
    const std::span<const std::byte> bytes = streams[attribute].Bytes;
    const std::size_t start = starts[attribute];
    switch (bytes.size() / count) {
      case 0: break;
      case 4: Spread<4>(bytes, into, start, stride, count); break;
      case 12: Spread<12>(bytes, into, start, stride, count); break;
      case 16: Spread<16>(bytes, into, start, stride, count); break;
      default:
        for (std::size_t vertex = 0, size = bytes.size() / count; vertex < count; ++vertex)
          std::memcpy(into + vertex * stride + start, bytes.data() + vertex * size, size);
    }
  }
  glUnmapBuffer(GL_ARRAY_BUFFER);
}

}  // namespace

void MeshBuffers::Draw(Context& context, const Mesh& mesh, int subMesh) {
  if (!vertexArray_ || sentRevision_ != mesh.Revision()) Send(context, mesh);
  context.BindVertexArray(vertexArray_.Name());
  const auto count = static_cast<GLsizei>(mesh.Data().SubMeshes[subMesh].size());
  glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, Offset(subMeshOffsets_[subMesh]));
  ++context.Stats().Draws;
  context.Stats().Triangles += count / 3;
}

void MeshBuffers::Send(Context& context, const Mesh& mesh) {
  RequireWellFormed(mesh);
  if (!vertexArray_) {
    vertexArray_ = DeviceObject(context, ObjectKind::VertexArray);
    vertices_ = DeviceObject(context, ObjectKind::Buffer);
    triangles_ = DeviceObject(context, ObjectKind::Buffer);
  }
  context.BindVertexArray(vertexArray_.Name());
  SendVertices(mesh.Data());
  SendTriangles(mesh.Data());
  sentRevision_ = mesh.Revision();
}

void MeshBuffers::SendVertices(const MeshData& data) {
  std::array<Stream, kFirstExtraAttribute + MeshData::kMostExtras> streams;
  streams[kPositionAttribute] = {BytesOf(data.Positions), 3};
  streams[kNormalAttribute] = {BytesOf(data.Normals), 3};
  streams[kColorAttribute] = {BytesOf(data.Colors), 4, GL_UNSIGNED_BYTE};
  streams[kUvAttribute] = {BytesOf(data.Uvs)};
  for (std::size_t extra = 0; extra < data.Extras.size(); ++extra)
    streams[kFirstExtraAttribute + extra] = {BytesOf(data.Extras[extra])};

  // One vertex after another, each holding its lists' entries side by side: where an attribute
  // starts within a vertex then depends only on which lists the mesh has. Lists laid end to end
  // would start at offsets that follow the vertex count, and the driver keeps what it derives
  // from every layout it meets for the rest of the process, so that each new length of text
  // would leave some of its memory behind.
  const std::size_t count = data.Positions.size();
  std::array<std::size_t, streams.size()> starts{};
  std::size_t stride = 0;
  for (std::size_t attribute = 0; attribute < streams.size(); ++attribute) {
    starts[attribute] = stride;
    if (!streams[attribute].Bytes.empty()) stride += streams[attribute].Bytes.size() / count;
  }
  // Fresh storage, so that filling it never waits for a draw that still reads the old.
  glBindBuffer(GL_ARRAY_BUFFER, vertices_.Name());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * stride), nullptr, GL_DYNAMIC_DRAW);
  if (count > 0) Interleave(streams, starts, stride, count);

  for (GLuint attribute = 0; attribute < streams.size(); ++attribute) {
    const Stream& stream = streams[attribute];
    if (stream.Bytes.empty()) {
      glDisableVertexAttribArray(attribute);
      continue;
    }
    glEnableVertexAttribArray(attribute);
    glVertexAttribPointer(attribute, stream.Components, stream.Type, stream.Type != GL_FLOAT,
                          static_cast<GLsizei>(stride), Offset(starts[attribute]));
  }
}

void MeshBuffers::SendTriangles(const MeshData& data) {
  subMeshOffsets_.clear();
  std::size_t total = 0;
  for (const auto& indices : data.SubMeshes) {
    subMeshOffsets_.push_back(total);
    total += BytesOf(indices).size();
  }
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, triangles_.Name());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, total, nullptr, GL_DYNAMIC_DRAW);
  for (std::size_t subMesh = 0; subMesh < data.SubMeshes.size(); ++subMesh) {
    const auto bytes = BytesOf(data.SubMeshes[subMesh]);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, subMeshOffsets_[subMesh], bytes.size(), bytes.data());
  }
}

}  // namespace quennath::render::detail
