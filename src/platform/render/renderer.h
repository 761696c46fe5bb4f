#pragma once
// Collects each frame's draw list from the things that draw (cameras, then
// canvases, each in its order) and hands it to the backend in the render
// phase of the frame loop.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/render/backend.h"

namespace platform {

class Runtime;

class Renderer {
 public:
  // Installs itself in the current Runtime's render phase; one at a time.
  explicit Renderer(std::unique_ptr<RenderBackend> backend);
  ~Renderer();
  static Renderer* Current();

  // A source appends its quads when the frame is drawn; lower order draws first.
  // World cameras use orders below 0, screen canvases 0 and above.
  int AddSource(int order, std::function<void(DrawList&)> draw);
  void RemoveSource(int id);
  void SetSourceOrder(int id, int order);

  RenderBackend& backend() { return *backend_; }
  Color clearColor{0, 0, 0, 1};
  // Builds and draws one frame now (the render phase calls this).
  void RenderFrame();
  const DrawList& lastList() const { return list_; }

 private:
  struct Source {
    int id;
    int order;
    std::function<void(DrawList&)> draw;
  };
  std::unique_ptr<RenderBackend> backend_;
  std::vector<Source> sources_;
  std::vector<std::pair<int, int>> walk_;  // (order, id) of a frame's sources
  int nextId_ = 1;
  int systemId_ = 0;
  DrawList list_;
  Runtime* runtime_ = nullptr;
  Renderer* previous_ = nullptr;
};

}  // namespace platform
