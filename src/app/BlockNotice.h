#pragma once
// The one notice of a changed block. Whatever changes a slot's bytes (a load, a mix, a clear, a
// fix, a text import, a page's edit, the record editor) says so here once it has written them,
// and every page that listens refills from the block if it shows that slot. A command therefore
// never decides which pages to refill, and no page keeps a byte that is no longer in the block.
//
// A listener is held weakly: it ends when its owner drops the handle Listen gave back, so a page
// may go before the state without telling it.
#include <functional>
#include <memory>
#include <vector>

namespace vt2 {

class BlockNotice {
 public:
  // slot: the slot whose block changed; changedBy: the page whose own edit it was (it already
  // shows what it wrote), nullptr for a command.
  using Listener = std::function<void(int slot, const void* changedBy)>;
  using Handle = std::shared_ptr<Listener>;

  BlockNotice() = default;
  // A copy of the state (a scratch copy of a command) has no pages to tell.
  BlockNotice(const BlockNotice&) {}
  BlockNotice& operator=(const BlockNotice&) { return *this; }

  // Keep the handle as long as the listener is to be told.
  [[nodiscard]] Handle Listen(Listener listener) {
    auto handle = std::make_shared<Listener>(std::move(listener));
    m_listeners.push_back(handle);
    return handle;
  }

  // Tells every listener still alive, in the order they came. A listener added while the notice
  // goes round hears the next one.
  void Changed(int slot, const void* changedBy = nullptr) {
    std::erase_if(m_listeners, [](const std::weak_ptr<Listener>& weak) { return weak.expired(); });
    const std::vector<std::weak_ptr<Listener>> now = m_listeners;
    for (const auto& weak : now) {
      if (const Handle listener = weak.lock()) (*listener)(slot, changedBy);
    }
  }

 private:
  std::vector<std::weak_ptr<Listener>> m_listeners;
};

}  // namespace vt2
