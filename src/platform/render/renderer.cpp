#include "platform/render/renderer.h"

#include <algorithm>

#include "platform/core/runtime.h"

namespace platform {
namespace {
Renderer* g_current = nullptr;
}  // namespace

Renderer::Renderer(std::unique_ptr<RenderBackend> backend)
    : backend_(backend ? std::move(backend) : std::make_unique<NullBackend>()), previous_(g_current) {
  g_current = this;
  runtime_ = Runtime::Current();
  if (runtime_) systemId_ = runtime_->AddSystem(FramePhase::Render, [this] { RenderFrame(); });
}

Renderer::~Renderer() {
  // The runtime may already be gone (it was made after us or torn down first).
  if (runtime_ && Runtime::Current() == runtime_) runtime_->RemoveSystem(systemId_);
  if (g_current == this) g_current = previous_;
}

Renderer* Renderer::Current() { return g_current; }

int Renderer::AddSource(int order, std::function<void(DrawList&)> draw) {
  sources_.push_back({nextId_, order, std::move(draw)});
  return nextId_++;
}

void Renderer::RemoveSource(int id) {
  std::erase_if(sources_, [id](const Source& s) { return s.id == id; });
}

void Renderer::SetSourceOrder(int id, int order) {
  for (Source& s : sources_)
    if (s.id == id) s.order = order;
}

void Renderer::RenderFrame() {
  // Sources may add or remove sources while drawing: walk a snapshot of ids,
  // lower orders first, ties in the order they were added.
  std::vector<std::pair<int, int>>& walk = walk_;  // kept between frames
  walk.clear();
  for (const Source& s : sources_) walk.emplace_back(s.order, s.id);
  std::sort(walk.begin(), walk.end());
  list_.Clear();
  for (const auto& [order, id] : walk) {
    auto it = std::find_if(sources_.begin(), sources_.end(), [id = id](const Source& s) { return s.id == id; });
    if (it == sources_.end() || !it->draw) continue;
    auto draw = it->draw;  // the source may remove itself while drawing
    draw(list_);
  }
  backend_->DrawFrame(list_, clearColor);
}

}  // namespace platform
