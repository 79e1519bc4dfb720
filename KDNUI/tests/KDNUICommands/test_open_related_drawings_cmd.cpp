// Whether the open-related-drawings command opens the drawings with their
// linked documents: only outside BOM mode, with the schema's setting
// "ReleatedDrawingLoadWithLinks" exactly "true" (letter case counts), and
// then as the user's option "UseShowLoadWithLink" says (on when absent).

#include <gtest/gtest.h>

#include <string>

#include "CATCommandCreation.h"
#include "KDNGlobVarsUtil.h"
#include "KDNOpenCmdTestFixture.h"
#include "KDNOpenRelatedDrawingsCmd.h"

namespace open_related_drawings_cmd_test {

class OpenRelatedDrawingsLinks : public OpenCmdRun {};

TEST_F(OpenRelatedDrawingsLinks, OnlyAnExactTrueOutsideBomModeLetsTheOptionDecide) {
  struct Row {
    const char* pcSetting;  // null: no setting
    bool bBom;
    int iOption;  // -1: as before
    bool bWithLinks;
  };
  // The option, once chosen, stays for the later rows.
  const Row Rows[] = {{"true", false, -1, true},  {nullptr, false, -1, false}, {"True", false, -1, false},
                      {"TRUE", false, -1, false}, {"yes", false, -1, false},   {"true", true, -1, false},
                      {"true", false, 0, false},  {"true", false, 1, true},    {"true", true, 1, false},
                      {"True", false, 1, false}};
  // The option as it is before the user chose (absent: on).
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetShowLoadWithLinks(TRUE));
  for (const Row& r : Rows) {
    SCOPED_TRACE(std::string(r.pcSetting ? r.pcSetting : "(none)") + (r.bBom ? ", BOM" : "") + ", option " +
                 std::to_string(r.iOption));
    ASSERT_NO_FATAL_FAILURE(
        ReloadSchema(r.pcSetting ? Setting("ReleatedDrawingLoadWithLinks", r.pcSetting) : std::string()));
    KDNSessionAttrs Attrs = KDNCatiaFileSessionAttrs();
    Attrs.push_back({"UseBomPartStructure", r.bBom ? "true" : "false"});
    ASSERT_EQ(S_OK, KDNStoreSession(Attrs));
    // The user's choice on the options page.
    if (r.iOption >= 0) ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetShowLoadWithLinks(r.iOption ? TRUE : FALSE));
    unsigned char bWithLinks = 2;
    ASSERT_EQ(S_OK, KDNOpenRelatedDrawingsCmd::LoadDrawingsWithLinks(&bWithLinks));
    EXPECT_EQ(r.bWithLinks ? TRUE : FALSE, bWithLinks);
  }
}

// The toolbar's command in the window of a new part, which PDM does not know:
// the user is told that the part was not loaded from PDM, and no drawing is
// opened.
TEST_F(OpenRelatedDrawingsLinks, APartNotLoadedFromPdmIsAnsweredWithThatInformation) {
  CATDocument* pPart = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("Part", pPart));
  ASSERT_TRUE(CATIEditor_var(pPart)->GetEditor()->CreateDefaultWindow());
  const std::vector<std::string> WindowsBefore = WindowNames();
  CATDlgNotifyDriver::TakeShownBoxes();
  unsigned char bUseActiveNode = 1;
  ASSERT_NE(nullptr, CATCreateCommandByName("KDNOpenRelatedDrawingsCmd", &bUseActiveNode));
  CATApplication::MainApplication()->RunUntilIdle();
  const std::vector<std::string> Texts = BoxTexts();
  ASSERT_EQ(1u, Texts.size());
  EXPECT_NE(std::string::npos, Texts[0].find("was not loaded from PDM.")) << Texts[0];
  EXPECT_EQ(WindowsBefore, WindowNames());
  CATDocumentServices::Remove(*pPart);
}

}  // namespace open_related_drawings_cmd_test
