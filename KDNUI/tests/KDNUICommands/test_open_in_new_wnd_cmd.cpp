// The open-in-new-window command made by class name as its context entry
// makes it: a new PDM window opens whatever the selection holds, and only
// the selected object nodes become its roots; relation nodes are left out.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATCommandCreation.h"
#include "CATFrmLayout.h"
#include "CATFrmWindow.h"
#include "KDNDocUtil.h"
#include "KDNIRepNodeCont.h"
#include "KDNPdmPropertiesTestFixture.h"

namespace open_in_new_wnd_cmd_test {

using kdn_pdmprops_test::PdmPropertiesTest;

class OpenInNewWnd : public PdmPropertiesTest {
 protected:
  // The command as its entry makes it, run by the loop; the roots of the
  // window that is then current (none when it is the selection's window).
  std::vector<std::string> RunAndRootsOfNewWindow() {
    CATFrmWindow* pBefore = CATFrmLayout::GetCurrentLayout()->GetCurrentWindow();
    EXPECT_NE(nullptr, CATCreateCommandByName("KDNOpenInNewWndCmd", nullptr));
    RunLoop();
    CATFrmWindow* pAfter = CATFrmLayout::GetCurrentLayout()->GetCurrentWindow();
    std::vector<std::string> Roots;
    if (!pAfter || pAfter == pBefore) return {"<no new window>"};
    KDNIRepNodeCont_var spCont;
    EXPECT_EQ(S_OK, KDNDocUtil::GetRepNodeContainer(pAfter, &spCont));
    if (!spCont) return {"<no container>"};
    CATListValCATBaseUnknown_var RootNodes;
    EXPECT_EQ(S_OK, spCont->GetRepRootNodes(&RootNodes, FALSE, FALSE));
    for (int i = 1; i <= RootNodes.Size(); i++) {
      KDNIRepNode_var spRoot(RootNodes[i]);
      CATUnicodeString usText;
      if (!!spRoot) spRoot->GetDisplayString(&usText, FALSE);
      Roots.push_back(kdn_test::Narrow(usText));
    }
    return Roots;
  }
};

TEST_F(OpenInNewWnd, ANewWindowOpensWithTheSelectedObjectsOnly) {
  Seed(Part("P1", "Frame") + Part("P2", "Tube") + Bom("R1", "P1", "P2", "2"));
  KDNIRepNode_var spRoot, spRel, spObj;
  ASSERT_NO_FATAL_FAILURE(Tree("P1", &spRoot, &spRel, &spObj));
  struct Row {
    const char* pcCase;
    std::vector<std::vector<KDNIRepNode_var>> selection;
    std::vector<std::string> roots;
  };
  std::string Frame, Tube;
  {
    CATUnicodeString usText;
    ASSERT_EQ(S_OK, spRoot->GetDisplayString(&usText, FALSE));
    Frame = kdn_test::Narrow(usText);
    ASSERT_EQ(S_OK, spObj->GetDisplayString(&usText, FALSE));
    Tube = kdn_test::Narrow(usText);
  }
  const Row Rows[] = {{"nothing selected", {}, {}},
                      {"only a relation", {{spRoot, spRel}}, {}},
                      {"a relation and an object", {{spRoot, spRel}, {spRoot, spRel, spObj}}, {Tube}},
                      {"two objects", {{spRoot}, {spRoot, spRel, spObj}}, {Frame, Tube}}};
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcCase);
    ASSERT_NO_FATAL_FAILURE(SelectInPdmWindow(r.selection));
    const std::vector<std::string> Roots = RunAndRootsOfNewWindow();
    EXPECT_EQ(r.roots, Roots);
    EXPECT_EQ(std::vector<std::string>(), Boxes());
  }
}

}  // namespace open_in_new_wnd_cmd_test
