#pragma once
// A scripted stand-in for the window's dialogs, for driving commands in tests.
//
// Every call is recorded in order as one Event: message boxes, Open/Save file dialogs, the colour
// chooser and every busy pointer change. Answers come from queues the test fills beforehand:
//   - message boxes: QueueAnswer(MsgAnswer); with the queue empty, a box answers with its own
//     default button (an OK-only box always answers Ok);
//   - file dialogs: QueueOpen()/QueueSave() (or QueueFile() for either kind, in order of use);
//     with no answer queued, the dialog is cancelled;
//   - colour chooser: QueueColour(); with none queued it is cancelled.
// The fake also checks the rule that the busy pointer is off whenever a message box or a
// dialog is shown: `busyWhileShown` counts the times it was not.
#include <QList>
#include <QString>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <ostream>
#include <utility>
#include <variant>
#include <vector>

#include "app/DialogPort.h"

namespace vt2::test {

struct BusyChange {
  bool on = false;
  bool operator==(const BusyChange&) const = default;
};
struct OpenFileAsked {
  FileDialogRequest request;
  bool operator==(const OpenFileAsked&) const = default;
};
struct SaveFileAsked {
  FileDialogRequest request;
  bool operator==(const SaveFileAsked&) const = default;
};
struct ColourAsked {
  QString title;
  std::uint32_t initial = 0;
  bool operator==(const ColourAsked&) const = default;
};

using Event = std::variant<Message, OpenFileAsked, SaveFileAsked, ColourAsked, BusyChange>;

inline std::ostream& operator<<(std::ostream& os, MsgIcon icon) {
  switch (icon) {
    case MsgIcon::None: return os << "None";
    case MsgIcon::Information: return os << "Information";
    case MsgIcon::Question: return os << "Question";
    case MsgIcon::Exclamation: return os << "Exclamation";
    case MsgIcon::Critical: return os << "Critical";
  }
  return os << "?";
}

inline std::ostream& operator<<(std::ostream& os, const FileDialogRequest& r) {
  os << "title=\"" << r.title.toStdString() << "\" filters=[";
  for (qsizetype i = 0; i < r.filters.size(); ++i) {
    if (i) os << ", ";
    os << '"' << r.filters[i].description.toStdString() << "\" (" << r.filters[i].patterns.toStdString() << ')';
  }
  return os << "] index=" << r.filterIndex << " name=\"" << r.fileName.toStdString() << '"';
}

inline std::ostream& operator<<(std::ostream& os, const Event& e) {
  if (auto m = std::get_if<Message>(&e)) {
    QString text = m->text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\\r\\n"));
    return os << "Message{title=\"" << m->title.toStdString() << "\" text=\"" << text.toStdString()
              << "\" icon=" << m->icon << (m->buttons == MsgButtons::Ok ? " Ok" : " OkCancel")
              << " default=" << (m->defaultButton == MsgAnswer::Ok ? "Ok" : "Cancel") << '}';
  }
  if (auto o = std::get_if<OpenFileAsked>(&e)) return os << "Open{" << o->request << '}';
  if (auto s = std::get_if<SaveFileAsked>(&e)) return os << "Save{" << s->request << '}';
  if (auto c = std::get_if<ColourAsked>(&e))
    return os << "Colour{\"" << c->title.toStdString() << "\" " << c->initial << '}';
  return os << "Busy(" << (std::get<BusyChange>(e).on ? "on" : "off") << ')';
}

class FakeDialogPort : public DialogPort {
 public:
  // ---- scripting
  void QueueAnswer(MsgAnswer answer) { m_answers.push_back(answer); }
  void QueueFile(const QString& fileName, int filterIndex) {
    m_files.push_back(FileDialogResult{true, fileName, filterIndex});
  }
  void QueueOpen(const QString& fileName, int filterIndex) { QueueFile(fileName, filterIndex); }
  void QueueSave(const QString& fileName, int filterIndex) { QueueFile(fileName, filterIndex); }
  void QueueCancelFile() { m_files.push_back(FileDialogResult{}); }
  void QueueColour(std::optional<std::uint32_t> colour) { m_colours.push_back(colour); }

  // ---- DialogPort
  MsgAnswer Show(const Message& message) override {
    if (throwOnNextMessage) std::exchange(throwOnNextMessage, nullptr)();
    Record(message);
    if (message.buttons == MsgButtons::Ok) {
      if (!m_answers.empty() && m_consumeAnswersForOkBoxes) m_answers.pop_front();
      return MsgAnswer::Ok;
    }
    if (m_answers.empty()) return message.defaultButton;
    MsgAnswer a = m_answers.front();
    m_answers.pop_front();
    return a;
  }
  FileDialogResult ChooseOpenFile(const FileDialogRequest& request) override {
    if (throwOnOpenFile) throwOnOpenFile();
    Record(OpenFileAsked{request});
    return NextFile();
  }
  FileDialogResult ChooseSaveFile(const FileDialogRequest& request) override {
    Record(SaveFileAsked{request});
    return NextFile();
  }
  std::optional<std::uint32_t> ChooseColour(const QString& title, std::uint32_t initial) override {
    Record(ColourAsked{title, initial});
    if (m_colours.empty()) return std::nullopt;
    auto c = m_colours.front();
    m_colours.pop_front();
    return c;
  }
  void SetBusy(bool busy) override {
    events.push_back(BusyChange{busy});
    m_busyDepth += busy ? 1 : -1;
  }
  void ResetBusy() override {
    while (m_busyDepth > 0) SetBusy(false);
  }
  // Kept apart from the conversation: a report is no dialog, so a test of the dialogs stays
  // as it is and a test of the reports reads `reports`.
  void ReportDone(const QString& text) override { reports.push_back(text); }
  // A long read's progress: each call kept; the call numbered `cancelReadAt` (1-based) and every
  // later one answer Cancel. EndProgress keeps the number of events shown by then.
  struct ReadProgressCall {
    QString fileName;
    qint64 bytesRead = 0;
    qint64 size = 0;
  };
  bool ReadProgress(const QString& fileName, qint64 bytesRead, qint64 size) override {
    readProgress.push_back({fileName, bytesRead, size});
    return cancelReadAt <= 0 || static_cast<int>(readProgress.size()) < cancelReadAt;
  }
  void EndProgress() override { progressEnds.push_back(events.size()); }

  // ---- inspection
  QList<Message> Messages() const {
    QList<Message> out;
    for (const auto& e : events)
      if (auto m = std::get_if<Message>(&e)) out.push_back(*m);
    return out;
  }
  QList<FileDialogRequest> FileRequests() const {
    QList<FileDialogRequest> out;
    for (const auto& e : events) {
      if (auto o = std::get_if<OpenFileAsked>(&e)) out.push_back(o->request);
      if (auto s = std::get_if<SaveFileAsked>(&e)) out.push_back(s->request);
    }
    return out;
  }
  // The conversation without the busy pointer changes.
  std::vector<Event> Dialogs() const {
    std::vector<Event> out;
    for (const auto& e : events)
      if (!std::holds_alternative<BusyChange>(e)) out.push_back(e);
    return out;
  }
  bool BusyNow() const { return m_busyDepth > 0; }
  int BusyDepth() const { return m_busyDepth; }
  int BusyOnCount() const {
    int n = 0;
    for (const auto& e : events)
      if (auto b = std::get_if<BusyChange>(&e); b && b->on) ++n;
    return n;
  }
  bool AnswersLeft() const { return !m_answers.empty() || !m_files.empty() || !m_colours.empty(); }
  void Clear() {
    events.clear();
    m_answers.clear();
    m_files.clear();
    m_colours.clear();
    m_busyDepth = 0;
    busyWhileShown = 0;
    reports.clear();
    readProgress.clear();
    progressEnds.clear();
    cancelReadAt = 0;
  }

  // When true, a queued answer is also used up by an OK-only box (so a script can list one
  // answer per box shown). Off by default: OK-only boxes leave the queue alone.
  void ConsumeAnswersForOkBoxes(bool on) { m_consumeAnswersForOkBoxes = on; }

  std::vector<Event> events;
  QList<QString> reports;  // ReportDone() texts, in order
  std::vector<ReadProgressCall> readProgress;
  std::vector<std::size_t> progressEnds;  // the number of events when each EndProgress came
  int cancelReadAt = 0;                   // 0: no read is cancelled
  int busyWhileShown = 0;
  // Run when the Open dialog would be shown: a test makes a command fail there by throwing.
  std::function<void()> throwOnOpenFile;
  // Run (once) when the next message box would be shown: a command fails there by throwing.
  std::function<void()> throwOnNextMessage;

 private:
  void Record(Event e) {
    if (m_busyDepth > 0) ++busyWhileShown;
    events.push_back(std::move(e));
  }
  FileDialogResult NextFile() {
    if (m_files.empty()) return FileDialogResult{};
    FileDialogResult r = m_files.front();
    m_files.pop_front();
    return r;
  }

  std::deque<MsgAnswer> m_answers;
  std::deque<FileDialogResult> m_files;
  std::deque<std::optional<std::uint32_t>> m_colours;
  int m_busyDepth = 0;
  bool m_consumeAnswersForOkBoxes = false;
};

}  // namespace vt2::test

namespace vt2 {
// A message as failures print it.
inline void PrintTo(const Message& message, std::ostream* os) { *os << test::Event(message); }
}  // namespace vt2
