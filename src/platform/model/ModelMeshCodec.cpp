/*
 * Converts between JSON and references to models, model parts and model meshes. Reading goes from
 * a path through ModelLibrary to a shared model, then to a node index, and for a mesh field on to
 * the merged or subtree mesh. Writing runs the other way, asking the library which model a mesh
 * came from. The mesh codec is built on the part codec, which shares its loading and path writing
 * with the model codec.
 */
#include "platform/model/ModelMeshCodec.h"

#include <algorithm>

#include "platform/app/Engine.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/LoadContext.h"
#include "platform/model/ModelLibrary.h"

namespace platform {

namespace {

// Takes the assets folder from the context if it has one, otherwise from the current engine. A
// ModelError is passed on through ctx.Fail, which is relied on not to return.
std::shared_ptr<const Model> LoadNamed(const std::string& path, LoadContext& ctx) {
  std::string root;
  if (ctx.assets) root = ctx.assets->root();
  else if (Engine* e = Engine::Current()) root = e->Assets().root();
  else ctx.Fail("no assets folder to load the model \"" + path + "\" from");
  try {
    return ModelLibrary::Load(root, path);
  } catch (const ModelError& e) {
    ctx.Fail(e.what());
  }
}

// The first few node paths in hierarchy order, for an error message.
std::string NodeList(const Model& model) {
  constexpr int SHOWN = 12;
  std::string list;
  int listed = 0;
  std::vector<int> stack(model.roots().rbegin(), model.roots().rend());
  while (!stack.empty()) {
    const int n = stack.back();
    stack.pop_back();
    // The count is tested before the node is added, so twelve nodes are listed in full and a
    // thirteenth becomes the dots.
    if (listed++ == SHOWN) return list + ", ...";
    list += (list.empty() ? "" : ", ") + model.NodePath(n);
    const auto& kids = model.nodes()[static_cast<size_t>(n)].children;
    stack.insert(stack.end(), kids.rbegin(), kids.rend());
  }
  return list.empty() ? "none" : list;
}

}  // namespace

void FieldCodec<std::shared_ptr<const Model>>::Read(const nlohmann::json& j, std::shared_ptr<const Model>& out,
                                                     LoadContext& ctx) {
  if (j.is_null()) {
    out = nullptr;
    return;
  }
  if (!j.is_string() || j.get<std::string>().empty())
    ctx.Fail("expected a model path such as \"models/Jeep\", found " + DescribeJsonType(j));
  out = LoadNamed(j.get<std::string>(), ctx);
}

nlohmann::json FieldCodec<std::shared_ptr<const Model>>::Write(const std::shared_ptr<const Model>& m) {
  if (!m) return nullptr;
  const std::string path = ModelLibrary::AssetPathOf(*m);
  // A model loaded by file has no asset path, so its file path is written instead.
  return path.empty() ? nlohmann::json(m->file()) : nlohmann::json(path);
}

void FieldCodec<ModelPart>::Read(const nlohmann::json& j, ModelPart& out, LoadContext& ctx) {
  if (j.is_null()) {
    out = ModelPart{};
    return;
  }
  std::string path, node;
  if (j.is_string()) {
    path = j.get<std::string>();
  } else if (j.is_object()) {
    for (auto& [key, value] : j.items()) {
      // The scope covers one key, so a failure inside it is reported against that key.
      LoadContext::Scope s(ctx, key);
      if (key != "path" && key != "node") ctx.Fail("unknown model key \"" + key + "\" (expected path, node)");
      if (!value.is_string()) ctx.Fail("expected a string, found " + DescribeJsonType(value));
      (key == "path" ? path : node) = value.get<std::string>();
    }
    if (path.empty()) ctx.Fail("a model part needs a \"path\"");
  } else {
    ctx.Fail("expected a model path or {\"path\": ..., \"node\": ...}, found " + DescribeJsonType(j));
  }
  if (path.empty()) ctx.Fail("expected a model path such as \"models/Jeep\"");
  // Built in a local and moved to `out` only at the end, so a failed node lookup leaves the
  // caller's value untouched.
  ModelPart part{LoadNamed(path, ctx), -1};
  if (!node.empty()) {
    part.node = part.model->FindNode(node);
    if (part.node < 0) {
      LoadContext::Scope s(ctx, "node");
      ctx.Fail(part.model->file() + " has no node \"" + node + "\" (nodes: " + NodeList(*part.model) + ")");
    }
  }
  out = std::move(part);
}

nlohmann::json FieldCodec<ModelPart>::Write(const ModelPart& part) {
  if (!part.model) return nullptr;
  nlohmann::json path = FieldCodec<std::shared_ptr<const Model>>::Write(part.model);
  if (part.node < 0) return path;
  // The node is written as its full path from the root, even if it was read as a bare name.
  return {{"path", path}, {"node", part.model->NodePath(part.node)}};
}

void FieldCodec<std::shared_ptr<const MeshData>>::Read(const nlohmann::json& j, std::shared_ptr<const MeshData>& out,
                                                        LoadContext& ctx) {
  ModelPart part;
  FieldCodec<ModelPart>::Read(j, part, ctx);
  if (!part.model) out = nullptr;
  else out = part.node < 0 ? part.model->MergedMesh() : part.model->SubtreeMesh(part.node);
}

nlohmann::json FieldCodec<std::shared_ptr<const MeshData>>::Write(const std::shared_ptr<const MeshData>& m) {
  if (!m) return nullptr;
  std::shared_ptr<const Model> model = ModelLibrary::ModelOf(*m);
  if (!model) return nullptr;  // built in code (a fracture piece): nothing a file could name
  // SourceOf gives -2 for the merged mesh, which becomes -1, the whole model in a ModelPart; a
  // node index such as 3 passes through unchanged.
  return FieldCodec<ModelPart>::Write(ModelPart{model, std::max(-1, model->SourceOf(*m))});
}

}  // namespace platform
