// The root tree nodes of a container: in the window's order while the window
// shows a valid tree, in registry order otherwise or on request; clearing
// takes every tree, also roots the window does not show yet.

#include <memory>

#include "CATFrmNavigGraphicWindow.h"
#include "KDNModelTestPdmWindow.h"
#include "CATNavigBox.h"
#include "KDNGlobVarsUtil.h"
#include "KDNRepTreeTestSupport.h"

namespace repnodecont_rootorder_test {

using kdn_rep_tree_test::PdmKeys;
using kdn_rep_tree_test::TreeObj;

class RepRootOrderTest : public RepTreeTest {};

TEST_F(RepRootOrderTest, RootsComeInTheWindowsOrderOnlyWhileItShowsAValidTree) {
  CATFrmEditor* pEditor = new CATFrmEditor(nullptr);
  KDNModelTestPdmWindow* pWindow = new KDNModelTestPdmWindow("PDM window", pEditor);
  CATNavigBox* pBox = pWindow->GetNavigBox();
  {
    ASSERT_EQ(S_OK, Read(TreeObj("T") + TreeObj("U") + TreeObj("V") + TreeObj("W")));
    const KDNIRepNodeCont_var spCont = NewCont();
    const KDNIRepNode_var spT = Rep(spCont, Pdm("T")), spU = Rep(spCont, Pdm("U")), spV = Rep(spCont, Pdm("V"));
    auto Roots = [&](CATBoolean bOnlyCurrent, CATBoolean bFromRegistry) {
      CATListValCATBaseUnknown_var List;
      List.Append(spT);  // emptied first
      EXPECT_EQ(S_OK, spCont->GetRepRootNodes(&List, bOnlyCurrent, bFromRegistry));
      return PdmKeys(List);
    };

    EXPECT_EQ("T|U|V", Roots(FALSE, FALSE)) << "no window: the registry";
    ASSERT_EQ(S_OK, pWindow->Show(spCont));
    EXPECT_EQ("T|U|V", Roots(FALSE, FALSE)) << "the window shows nothing";
    pBox->AddRoot(spV);
    pBox->AddRoot(spT);
    EXPECT_EQ("V|T", Roots(FALSE, FALSE)) << "the window's roots in its order";
    EXPECT_EQ("T|U|V", Roots(FALSE, TRUE)) << "the registry on request";
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::IncActionIndex());
    Stamp({"T", "U"});
    EXPECT_EQ("T", Roots(TRUE, FALSE));
    EXPECT_EQ("T|U", Roots(TRUE, TRUE));

    // A shown root that lost its PDM node, or the default root alone, makes
    // the window untrusted.
    const KDNIRepNodeCont_var spOther = NewCont();
    const KDNIRepNode_var spLost = Rep(spOther, Pdm("W"));
    pBox->AddRoot(spLost);
    EXPECT_EQ("V|T|W", Roots(FALSE, FALSE));
    ASSERT_EQ(S_OK, KDNINodeRelations_var(Pdm("W"))->RemoveRightNode("PdmToRep", spLost));
    EXPECT_EQ("T|U|V", Roots(FALSE, FALSE));
    pBox->RemoveAllRoots();
    ASSERT_EQ(S_OK, m_spPdmCont->CreateDefaultRootNode());
    const KDNIRepNode_var spDefault = Rep(spOther, Pdm("DEFAULT_ROOT_NODE"));
    pBox->AddRoot(spDefault);
    EXPECT_EQ("T|U|V", Roots(FALSE, FALSE));
    pBox->RemoveAllRoots();

    // The window shows T only; clearing still takes U and V.
    pBox->AddRoot(spT);
    EXPECT_EQ("T", Roots(FALSE, FALSE));
    ASSERT_EQ(S_OK, Impl(spCont)->Clear(FALSE));
    CATListValCATBaseUnknown_var All;
    ASSERT_EQ(S_OK, spCont->GetAllRepNodes(&All));
    EXPECT_EQ(0, All.Size());
    pBox->RemoveAllRoots();
    ASSERT_EQ(S_OK, spCont->Cleanup());
  }
  pWindow->Release();
  pEditor->Release();
}

}  // namespace repnodecont_rootorder_test
