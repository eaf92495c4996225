#include "platform/render/detail/mesh_buffers.h"

#include <algorithm>
#include <array>
#include <cstdint>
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

  std::size_t total = 0;
  for (const Stream& stream : streams) total += stream.Bytes.size();
  // Fresh storage, so that filling it never waits for a draw that still reads the old.
  glBindBuffer(GL_ARRAY_BUFFER, vertices_.Name());
  glBufferData(GL_ARRAY_BUFFER, total, nullptr, GL_DYNAMIC_DRAW);

  std::size_t offset = 0;
  for (GLuint attribute = 0; attribute < streams.size(); ++attribute) {
    const Stream& stream = streams[attribute];
    if (stream.Bytes.empty()) {
      glDisableVertexAttribArray(attribute);
      continue;
    }
    glBufferSubData(GL_ARRAY_BUFFER, offset, stream.Bytes.size(), stream.Bytes.data());
    glEnableVertexAttribArray(attribute);
    glVertexAttribPointer(attribute, stream.Components, stream.Type, stream.Type != GL_FLOAT, 0,
                          Offset(offset));
    offset += stream.Bytes.size();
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
