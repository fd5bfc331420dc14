#pragma once
// A guard that mutes a page's editing handlers while the program itself sets the controls.

namespace vt2 {

// Mutes the editing handlers while the program sets controls itself: the flag is false for the
// life of the guard and gets its previous value back afterwards, so an early return cannot leave
// the handlers muted.
class EventsGuard {
 public:
  explicit EventsGuard(bool& flag) : m_flag(flag), m_previous(flag) { m_flag = false; }
  ~EventsGuard() { m_flag = m_previous; }
  EventsGuard(const EventsGuard&) = delete;
  EventsGuard& operator=(const EventsGuard&) = delete;

 private:
  bool& m_flag;
  bool m_previous;
};

}  // namespace vt2
