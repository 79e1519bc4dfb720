// The update collection of a drawing window whose drawing links to a 2D
// CATProduct, on a structure loaded through the load road against the PDM
// peer: the CATProduct (a 2D CATProduct of PDM whose children are in PDM)
// becomes a node under its file name when it was modified, it and its
// children are marked as auxiliary files, each child remembering that it
// was a BOM node, and it is the session's 2D CATProduct; its modified
// descendants are collected below it. A CATProduct PDM knows as an ordinary
// product, or one with a child CATIA alone knows, brings nothing.

#include <gtest/gtest.h>

#include <string>

#include "CATFrmEditor.h"
#include "CATIEditor.h"
#include "CATListValKDNPsnNodeForUpdate.h"
#include "KDNDocUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHashTablePsnNodeForUpdateValue.h"
#include "KDNInfoUtil.h"
#include "KDNLoadManager.h"
#include "KDNUpdate2DMarks.h"
#include "KDNUpdateTaskTestFixture.h"

namespace {

#define UPD2D_FILE ", KdnHasFile=true, KdnIsEditAllowed=true, KdnLastUpdate=2026-01-02T03:04:05, @generation=2"

class UpdCollect2D : public UpdTaskPeerTest {
 protected:
  std::string MoreSchema() const override { return "<updateCatiaLinksInPdm value=\"true\"/>"; }
  std::string Settings() const override {
    return UpdateLinkedFiles() ? "<setting name=\"UpdateLinkedFiles\" value=\"true\"/>" : "";
  }
  virtual bool UpdateLinkedFiles() const { return false; }
  void TearDown() override {
    KDNGlobVarsUtil::Set2DCatProduct(CATIProduct_var());
    UpdTaskPeerTest::TearDown();
  }

  // TWOD (its PDM object's extra KdnInfo; a third child NEW.CATPart, which
  // PDM does not know, added in CATIA or a broken link) loaded, LEAF modified and TWOD as asked; a drawing linked to TWOD
  // alone in the current window; the collection of that window: its nodes in
  // index order by key, then the marks of TWOD and of its children and the
  // session's 2D CATProduct.
  enum Third { kNoThird, kCatiaOnly, kBroken };
  std::string Collect(const std::string& iTwoDInfo, Third eThird, bool bTwoDModified, bool bRenameOther = false,
                      bool bLeafAuxBefore = false) {
    const std::string Pdm = "FT (CATProduct file TWOD.CATProduct, pn=TWOD" UPD2D_FILE + iTwoDInfo +
                            ")\n"
                            "FT -[CAD:Leaf.1]-> FL (CATPart file LEAF.CATPart, pn=LEAF" UPD2D_FILE
                            ")\n"
                            "FT -[CAD:Other.1]-> FO (CATPart file OTHER.CATPart, pn=OTHER" UPD2D_FILE ")\n";
    const std::string Catia = std::string("TWOD.CATProduct\n  Leaf.1 LEAF.CATPart\n  Other.1 OTHER.CATPart\n") +
                              (eThird == kBroken ? "  New.1 NEW.CATPart\n" : "");
    const CATIProduct_var spTwoD = LoadStructure(Pdm, Catia, "FT");
    if (!spTwoD) return "not loaded";
    if (eThird == kCatiaOnly) {
      // A part the user added in CATIA.
      CATDocument* pNew = nullptr;
      if (FAILED(CATDocumentServices::New("Part", pNew))) return "no part";
      if (FAILED(CATDocumentServices::SaveAs(*pNew, ExMapFile("NEW.CATPart").c_str()))) return "part not saved";
      CATIProduct_var spNew;
      if (FAILED(KDNDocUtil::GetDocumentRootProduct(*pNew, &spNew)) || !spNew) return "no part product";
      spNew->SetPartNumber("NEW");
      if (!spTwoD->AddProduct(spNew)) return "not added";
    }
    // 2D CATProducts belong to sessions with the BOM part structure; the
    // file structure was loaded as such.
    Session({{"NativeFileAttribute", "native_file"}, {"DeleteOrphanFilesAtUpdate", "false"},
             {"UseBomPartStructure", "true"}, {"Use2DCatProduct", m_bUse2DCatProduct ? "true" : "false"}});
    if (!Modify("LEAF.CATPart")) return "LEAF not in session";
    if (bRenameOther) {
      // The user renames the reference of Other.1 in CATIA.
      CATListValCATBaseUnknown_var* pOthers = spTwoD->GetChildren();
      for (int i = 1; pOthers && i <= pOthers->Size(); i++) {
        const CATIProduct_var spChild((*pOthers)[i]);
        const CATIProduct_var spReference = !!spChild ? spChild->GetReferenceProduct() : CATIProduct_var();
        if (!!spReference && spReference->GetPartNumber() == "OTHER") spReference->SetPartNumber("OTHER-B");
      }
      delete pOthers;
    }
    if (bLeafAuxBefore) {
      // An earlier run made Leaf an auxiliary file already.
      CATListValCATBaseUnknown_var* pLeaves = spTwoD->GetChildren();
      for (int i = 1; pLeaves && i <= pLeaves->Size(); i++) {
        const CATIProduct_var spChild((*pLeaves)[i]);
        const CATIProduct_var spReference = !!spChild ? spChild->GetReferenceProduct() : CATIProduct_var();
        if (!!spReference && spReference->GetPartNumber() == "LEAF" &&
            FAILED(g_KDNLoadManager.SetPsnReferenceIsAuxFile(spChild, TRUE, "", FALSE))) {
          delete pLeaves;
          return "LEAF not marked";
        }
      }
      delete pLeaves;
    }
    if (bTwoDModified && !Modify("TWOD.CATProduct")) return "TWOD not in session";
    CATDocument* pDrawing = nullptr;
    if (FAILED(CATDocumentServices::New("Drawing", pDrawing))) return "no drawing";
    pDrawing->AddLink("Downstream", "TWOD.CATProduct");
    if (!m_OtherLink.empty()) pDrawing->AddLink("Downstream", m_OtherLink.c_str());
    if (FAILED(CATDocumentServices::SaveAs(*pDrawing, ExMapFile("D2.CATDrawing").c_str()))) return "not saved";
    if (m_bDrawingInPdm) {
      // The drawing's file object in the graph and in the load registry, as
      // a load that brought the drawing records it.
      UpdTaskPeerTest::Pdm("FD (CATDrawing file D2.CATDrawing, pn=D2" UPD2D_FILE ")\n");
      if (HasFatalFailure()) return "drawing not in the graph";
      CATUnicodeString usObjInfo, usRegistry;
      if (FAILED(KDNInfoUtil::GetPdmFileObjInfo("D2.CATDrawing", &usObjInfo))) return "no object info";
      if (FAILED(g_KDNLoadManager.WriteToXml(&usRegistry))) return "no registry";
      std::string Registry = usRegistry.ConvertToStdString();
      const std::string Table = "<PdmObjNameToPdmFile>";
      const size_t At = Registry.find(Table);
      if (At == std::string::npos) return "no registry table";
      Registry.insert(At + Table.size(),
                      "<htStrAttr key= \"" + usObjInfo.ConvertToStdString() + "\" value = \"FD\" />");
      g_KDNLoadManager.CleanAllHashtables();
      if (FAILED(g_KDNLoadManager.LoadFromXml(kdn_test::ParseRoot(Registry.c_str())))) return "registry not read";
      // Downloaded as it lies in the exchange folder.
      if (FAILED(KDNGlobVarsUtil::SetDownloadedFileInformation("D2.CATDrawing", "2026-01-02T03:04:05")))
        return "download not recorded";
      if (m_bDrawingModified) pDrawing->SetDirty(TRUE);
    }
    if (!CATIEditor_var(pDrawing)->GetEditor()->CreateDefaultWindow()) return "no window";
    KDNGlobVarsUtil::Set2DCatProduct(CATIProduct_var());

    std::string Result;
    KDNPsnNodeForUpdateInfo Info(KDNIPdmUpdCtx_var{});
    CATHashTabKDNHashTablePsnNodeForUpdateValue* pHt = nullptr;
    const std::string Outcome = kdn_test::Outcome(Info.GetUpdateInformationAboutCurrentPsnWindow(FALSE, TRUE, &pHt, FALSE));
    if (Outcome != "ok" || !pHt) return Outcome;
    CATListValKDNPsnNodeForUpdate Sorted;
    if (FAILED(KDNPsnNodeForUpdateInfo::GetSortedList(*pHt, &Sorted))) return "not sorted";
    for (int i = 1; i <= Sorted.Size(); i++) {
      int iPosition = 0;
      while (const KDNHashTablePsnNodeForUpdateValue* pValue = pHt->Next(iPosition))
        if (pValue->GetValue().GetIndex() == Sorted[i].GetIndex()) Result += pValue->GetKey().ConvertToStdString() + " ";
    }
    // The marks while the collection holds them.
    const auto Marks = KDNUpdate2DMarks;
    CATListValCATBaseUnknown_var* pChildren = spTwoD->GetChildren();
    Result += "| " + Marks(spTwoD, false);
    for (int i = 1; pChildren && i <= pChildren->Size(); i++)
      Result += " " + Marks(CATIProduct_var((*pChildren)[i]), true);
    delete pChildren;
    CATIProduct_var spRemembered;
    KDNErrorUtil::ForgetError(KDNGlobVarsUtil::Get2DCatProduct(&spRemembered));
    Result += " | " + (!!spRemembered ? spRemembered->GetPartNumber().ConvertToStdString() : std::string("-"));
    return Result;
  }
  bool m_bUse2DCatProduct = true;
  // The drawing exists in PDM (registered and recorded as downloaded); and
  // was changed since.
  bool m_bDrawingInPdm = false;
  bool m_bDrawingModified = false;
  // A second 3D file the drawing links to.
  std::string m_OtherLink;
};

// A modified 2D CATProduct: its modified child, then the product itself
// (collected again below the node made for it, which it replaces), then the
// drawing's own node; the product and its children marked.
TEST_F(UpdCollect2D, AModified2DCatProductComesWithItsMarks) {
  EXPECT_EQ("LEAF.CATPart TWOD.CATProduct D2.CATDrawing | aux aux,was-BOM aux,was-BOM | TWOD",
            Collect(", KdnIs2DCatPrd=true", kNoThird, true));
}

// A child whose document is missing is a broken link: the product is a 2D
// CATProduct all the same; the broken child, which the load registry cannot
// keep a mark for, stays unmarked.
TEST_F(UpdCollect2D, ABrokenChildLeavesIt2DCatProduct) {
  EXPECT_EQ("LEAF.CATPart TWOD.CATProduct D2.CATDrawing | aux aux,was-BOM aux,was-BOM - | TWOD",
            Collect(", KdnIs2DCatPrd=true", kBroken, true));
}

// A child that was an auxiliary file before remembers that it was none of
// the BOM; the others that they were.
TEST_F(UpdCollect2D, AChildThatWasAnAuxiliaryFileBeforeRemembersIt) {
  EXPECT_EQ("LEAF.CATPart TWOD.CATProduct D2.CATDrawing | aux aux,was-aux aux,was-BOM | TWOD",
            Collect(", KdnIs2DCatPrd=true", kNoThird, true, false, true));
}

// Unmodified: no node and no marks from the 2D CATProduct, its modified
// descendants still collected.
TEST_F(UpdCollect2D, AnUnmodified2DCatProductBringsItsModifiedChildren) {
  EXPECT_EQ("LEAF.CATPart D2.CATDrawing | - - - | -", Collect(", KdnIs2DCatPrd=true", kNoThird, false));
}

// What is no 2D CATProduct brings nothing but the drawing: a product PDM
// knows as an ordinary one, or one with a child CATIA alone knows.
TEST_F(UpdCollect2D, AnOrdinaryProductBringsNothing) {
  EXPECT_EQ("D2.CATDrawing | - - - | -", Collect("", kNoThird, true));
}
// A session without 2D CATProducts, or a drawing linked to a second 3D file:
// the modified 2D CATProduct of PDM brings nothing but the drawing.
TEST_F(UpdCollect2D, ASessionWithout2DCatProductsBringsNothing) {
  m_bUse2DCatProduct = false;
  EXPECT_EQ("D2.CATDrawing | - - - | -", Collect(", KdnIs2DCatPrd=true", kNoThird, true));
}
TEST_F(UpdCollect2D, ADrawingLinkedToTwo3DFilesBringsNothing) {
  m_OtherLink = "SPARE.CATPart";
  EXPECT_EQ("D2.CATDrawing | - - - | -", Collect(", KdnIs2DCatPrd=true", kNoThird, true));
}
TEST_F(UpdCollect2D, AChildCatiaAloneKnowsBringsNothing) {
  EXPECT_EQ("D2.CATDrawing | - - - - | -", Collect(", KdnIs2DCatPrd=true", kCatiaOnly, true));
}

// A drawing PDM holds gets a node only when it needs saving: unchanged, its
// linked 2D CATProduct and that one's modified child are collected alone.
TEST_F(UpdCollect2D, ADrawingInPdmGetsANodeOnlyWhenItNeedsSaving) {
  m_bDrawingInPdm = true;
  EXPECT_EQ("LEAF.CATPart TWOD.CATProduct | aux aux,was-BOM aux,was-BOM | TWOD",
            Collect(", KdnIs2DCatPrd=true", kNoThird, true));
}
TEST_F(UpdCollect2D, AChangedDrawingInPdmGetsItsNode) {
  m_bDrawingInPdm = true;
  m_bDrawingModified = true;
  EXPECT_EQ("LEAF.CATPart TWOD.CATProduct D2.CATDrawing | aux aux,was-BOM aux,was-BOM | TWOD",
            Collect(", KdnIs2DCatPrd=true", kNoThird, true));
}

// With the drawing's linked files updated anyway the 2D CATProduct gets its
// node and marks, and the window entry collects the linked products itself.
class UpdCollect2DLinkedFiles : public UpdCollect2D {
 protected:
  bool UpdateLinkedFiles() const override { return true; }
};
TEST_F(UpdCollect2DLinkedFiles, TheLinkedProductsAreCollectedByTheWindowEntry) {
  EXPECT_EQ("LEAF.CATPart TWOD.CATProduct D2.CATDrawing | aux aux,was-BOM aux,was-BOM | TWOD",
            Collect(", KdnIs2DCatPrd=true", kNoThird, true));
}

// A child of the linked product renamed in CATIA: the window entry marks the
// linked product, its father, modified before it collects it, so the
// product comes with the renamed child although the user did not touch it.
TEST_F(UpdCollect2DLinkedFiles, TheFatherOfARenamedChildIsCollectedWithIt) {
  EXPECT_EQ("LEAF.CATPart OTHER.CATPart TWOD.CATProduct D2.CATDrawing | - - - | -",
            Collect("", kNoThird, false, true));
}

}  // namespace
