#include "cli/ToolDialogPort.h"

namespace vt2 {

void WriteText(std::FILE* stream, const QString& text) {
  QString plain = text;
  plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  const QByteArray bytes = plain.toUtf8();
  std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
}

QString MessageLines(const Message& message) {
  QString text = message.title.isEmpty() ? message.text : message.title + QStringLiteral(": ") + message.text;
  if (!text.endsWith(u'\n')) text += u'\n';
  return text;
}

MsgAnswer ToolDialogPort::Show(const Message& message) {
  const bool error = message.title == QStringLiteral("ERROR") || message.icon == MsgIcon::Critical;
  if (message.buttons == MsgButtons::OkCancel) {
    if (m_settings.answerOk) {
      // What was agreed to is part of the result when the command reports; otherwise the
      // question and its answer go to stderr, so that nothing is agreed to unseen.
      if (m_settings.reportsToStdout) WriteText(m_out, MessageLines(message));
      else WriteText(m_err, MessageLines(message) + m_settings.answeredNote + u'\n');
      return MsgAnswer::Ok;
    }
    QString text = MessageLines(message);
    if (!m_settings.refusedHint.isEmpty()) text += m_settings.refusedHint + u'\n';
    WriteText(m_err, text);
    return MsgAnswer::Cancel;
  }
  WriteText(m_settings.reportsToStdout && !error ? m_out : m_err, MessageLines(message));
  return MsgAnswer::Ok;
}

}  // namespace vt2
