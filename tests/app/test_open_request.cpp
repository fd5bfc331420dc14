// What a second start sends the running window: its files, read back whole and only whole.
#include <gtest/gtest.h>

#include "app/OpenRequest.h"

namespace vt2::test {
namespace {

TEST(OpenRequest, FilesTravelWholeAndInOrder) {
  const QStringList files{"/home/anna/race day.reg", "/home/anna/new\nline.bin", "/home/anna/Ärger 100%.bin"};
  const QByteArray request = EncodeOpenRequest(files);
  EXPECT_EQ(request, "vt2-open\n/home/anna/race%20day.reg\n/home/anna/new%0Aline.bin\n/home/anna/%C3%84rger%20100%25.bin\n\n");
  // However the bytes arrive, only the whole request counts.
  for (qsizetype cut = 0; cut < request.size(); ++cut) {
    const OpenRequestParse part = ParseOpenRequest(request.left(cut));
    EXPECT_EQ(part.state, OpenRequestState::Incomplete) << cut;
    EXPECT_TRUE(part.files.isEmpty()) << cut;
  }
  const OpenRequestParse whole = ParseOpenRequest(request);
  EXPECT_EQ(whole.state, OpenRequestState::Complete);
  EXPECT_EQ(whole.files, files);
  // No files: the window only comes to the front.
  EXPECT_EQ(EncodeOpenRequest({}), "vt2-open\n\n");
  EXPECT_EQ(ParseOpenRequest("vt2-open\n\n").state, OpenRequestState::Complete);
}

TEST(OpenRequest, AnythingElseIsDropped) {
  const struct {
    const char* why;
    QByteArray bytes;
  } cases[] = {
      {"another first line", "vt2-opem\n\n"},
      {"a first line that cannot become the right one", "GET / HTTP/1.1"},
      {"a relative name", "vt2-open\nsave.bin\n\n"},
      {"a name with a zero character", "vt2-open\n/a%00b\n\n"},
      {"a name that is no UTF-8", "vt2-open\n/a%FFb\n\n"},
      {"bytes after the end", "vt2-open\n/a\n\nvt2-open\n"},
      {"too many files", "vt2-open\n" + QByteArray("/a\n").repeated(kMaxOpenRequestFiles + 1) + "\n"},
      {"too many bytes", "vt2-open\n/" + QByteArray(kMaxOpenRequestSize, 'a')},
  };
  for (const auto& c : cases) {
    const OpenRequestParse parse = ParseOpenRequest(c.bytes);
    EXPECT_EQ(parse.state, OpenRequestState::Invalid) << c.why;
    EXPECT_TRUE(parse.files.isEmpty()) << c.why;
  }
  EXPECT_EQ(ParseOpenRequest("vt2-open\n" + QByteArray("/a\n").repeated(kMaxOpenRequestFiles) + "\n").files.size(),
            kMaxOpenRequestFiles);
}

TEST(OpenRequest, OneServerPerUser) {
  // Outside Windows: the user's own runtime folder, or none at all.
  EXPECT_EQ(OpenRequestServerName(Platform::Wine, "anna", "/run/user/1000", "/home/anna"),
            "/run/user/1000/vt2-save-mixer.socket");
  EXPECT_EQ(OpenRequestServerName(Platform::Wine, "anna", "", "/home/anna"), "") << "no shared folder such as /tmp";
  EXPECT_EQ(OpenRequestServerName(Platform::Wine, "anna", "run", "/home/anna"), "") << "a relative folder";
  // Windows: the user's name and a digest of the home folder, whatever its case and separators.
  const QString anna = OpenRequestServerName(Platform::Windows, "anna", "", "C:\\Users\\anna");
  EXPECT_EQ(anna, "vt2-save-mixer-anna-" + anna.right(12));
  EXPECT_EQ(anna.right(12).size(), 12);
  EXPECT_EQ(OpenRequestServerName(Platform::Windows, "anna", "", "c:/users/ANNA/"), anna);
  EXPECT_NE(OpenRequestServerName(Platform::Windows, "anna", "", "C:\\Users\\anna\\test-home"), anna)
      << "another home, another window";
  EXPECT_NE(OpenRequestServerName(Platform::Windows, "ben", "", "C:\\Users\\anna"), anna);
  EXPECT_TRUE(OpenRequestServerName(Platform::Windows, "Anna Berg/../x", "", "C:\\Users\\x")
                  .startsWith("vt2-save-mixer-AnnaBergx-"));
  EXPECT_TRUE(OpenRequestServerName(Platform::Windows, "", "", "C:\\Users\\x").startsWith("vt2-save-mixer-user-"));
}

}  // namespace
}  // namespace vt2::test
