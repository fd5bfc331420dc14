// Every --format json output is described where users look (the command's help, hence the manual
// page, and the README) with an example; each example parses and is what the tool prints for the
// input the help names. The manual page is written from the same help texts.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include "../support/NotOnWindows.h"
#include "ToolTestSupport.h"

namespace vt2::test {
namespace {

QString Collapsed(QString text) { return text.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" ")); }

// The JSON example of a help text: the lines after the one that begins "JSON example" and ends in
// ":" ("JSON example (standings anna.bin ben.bin --format json):"), up to the next empty line.
QString ExampleIn(const QString& help) {
  const QStringList lines = help.split(u'\n');
  QString example;
  bool in = false;
  for (const QString& line : lines) {
    if (in && line.trimmed().isEmpty()) break;
    if (in) example += line.trimmed() + u' ';
    if (line.startsWith(QStringLiteral("JSON example")) && line.endsWith(u':')) in = true;
  }
  return example.trimmed();
}

// Same keys, and values of the same JSON types, recursively (arrays by their first element).
void ExpectSameShape(const QJsonValue& example, const QJsonValue& printed, const std::string& where) {
  ASSERT_EQ(example.type(), printed.type()) << where;
  if (example.isObject()) {
    EXPECT_EQ(example.toObject().keys(), printed.toObject().keys()) << where;
    for (const QString& key : example.toObject().keys())
      ExpectSameShape(example.toObject()[key], printed.toObject()[key], where + "." + key.toStdString());
  } else if (example.isArray() && !example.toArray().isEmpty()) {
    for (const QJsonValue& element : printed.toArray()) {
      ExpectSameShape(example.toArray()[0], element, where + "[]");
      if (::testing::Test::HasFailure()) return;  // one element's report is enough
    }
  }
}

class ToolJsonDocs : public ToolTest {
 protected:
  // Two saves with tracks 0 to 2 full (the other tables empty): Anna holds them; Ben is faster
  // on track 0 with two of his times.
  void WriteSaves() {
    Bytes anna(kSaveGameSize, 0);
    Bytes ben(kSaveGameSize, 0);
    for (int t = 0; t <= 2; ++t) {
      for (int e = 0; e <= kLastEntry; ++e) {
        PutRecord(anna, t, e, 1, 2 + e, 0, "Anna");
        const bool faster = t == 0 && e < 2;
        PutRecord(ben, t, e, faster ? 0 : 2, faster ? 58 + e : 30 + e, 0, "Ben");
      }
    }
    Write("anna.bin", anna);
    Write("ben.bin", ben);
  }

  void Check(const QStringList& command, const QStringList& arguments) {
    const std::string name = command.join(' ').toStdString();
    const ToolResult help = Run(command + QStringList{"--help"});
    ASSERT_EQ(help.exitCode, 0) << help;
    const QString example = ExampleIn(help.out);
    ASSERT_FALSE(example.isEmpty()) << name << ": no JSON example in the help";
    QJsonParseError error{};
    const QJsonDocument documented = QJsonDocument::fromJson(example.toUtf8(), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << name << ": " << example.toStdString();
    ASSERT_TRUE(documented.isArray() && !documented.array().isEmpty()) << name;

    ToolResult run = Run(command + arguments + QStringList{"--format", "json"});
    ASSERT_EQ(run.exitCode, 0) << run;
    // The examples name the home folder /home/anna.
    run.out.replace(Path(QStringLiteral("home")), QStringLiteral("/home/anna"));
    const QJsonDocument printed = QJsonDocument::fromJson(run.out.toUtf8(), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << name;
    ASSERT_TRUE(printed.isArray() && !printed.array().isEmpty()) << name;
    EXPECT_EQ(printed.array()[0], documented.array()[0])
        << name << ": the example's first element is not what the tool prints first; it prints\n"
        << run.out.left(1200).toStdString();
    ExpectSameShape(documented.array(), printed.array(), name);

    QFile readme(QStringLiteral(VT2_SOURCE_DIR "/README.md"));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    EXPECT_TRUE(Collapsed(QString::fromUtf8(readme.readAll())).contains(Collapsed(example)))
        << name << ": the README does not show the help's example " << example.toStdString();
  }
};

TEST_F(ToolJsonDocs, Records) {
  WriteSaves();
  Check({"records"}, {"anna.bin"});
}

TEST_F(ToolJsonDocs, MixReport) {
  WriteSaves();
  Check({"mix"}, {"anna.bin", "ben.bin", "--report"});
}

TEST_F(ToolJsonDocs, Standings) {
  WriteSaves();
  Check({"standings"}, {"anna.bin", "ben.bin"});
}

TEST_F(ToolJsonDocs, RegistryPrefixes) {
  VT2_GTEST_SKIP_ON_WINDOWS("Wine prefixes are Linux's: the Windows tool lists none");
  QDir().mkpath(Path("home/.wine-veltrane"));
  Write("home/.wine-veltrane/system.reg",
        QByteArray("WINE REGISTRY Version 2\n\n#arch=win32\n\n[Software\\\\Orvex\\\\Veltrane\\\\BootSys] 1\n"
                   "\"DataPSX\"=hex:00\n\"DataPC\"=hex:00\n"));
  m_env.insert(QStringLiteral("WINEPREFIX"), Path("home/.wine-veltrane"));
  Check({"registry", "prefixes"}, {});
}

}  // namespace
}  // namespace vt2::test
