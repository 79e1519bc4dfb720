// The update collection of a process window, on a part loaded through the
// load road against the PDM peer: the process's products are checked before
// the process is collected; a product PDM knows passes, one CATIA alone
// knows stops the collection with the user told why.

#include <gtest/gtest.h>

#include <string>

#include "CATDlgNotifyDriver.h"
#include "CATFrmEditor.h"
#include "CATIEditor.h"
#include "KDNUpdateTaskTestFixture.h"

namespace {

using kdn_test::Outcome;

class UpdCollectProcess : public UpdTaskPeerTest {
 protected:
  bool Batch() const override { return false; }
  // A.CATPart loaded from PDM below an assembly (and NEW.CATPart, which PDM does not know, when
  // asked), a process using them in the current window; the collection of
  // that window with the process check: its outcome, the nodes' keys and the
  // boxes shown. With bChangedProduct A.CATPart is changed in CATIA.
  std::string Collect(bool bWithUnknownProduct, bool bChangedProduct = false) {
#define UPDPROC_FILE ", KdnHasFile=true, KdnIsEditAllowed=true, KdnLastUpdate=2026-01-02T03:04:05, @generation=2"
    const CATIProduct_var spRoot =
        LoadStructure("FS (CATProduct file ASM.CATProduct, pn=ASM" UPDPROC_FILE ")\n"
                      "FS -[CAD:A.1]-> FA (CATPart file A.CATPart, pn=A" UPDPROC_FILE ")\n",
                      "ASM.CATProduct\n  A.1 A.CATPart\n", "FS");
    if (!spRoot) return "not loaded";
    if (bChangedProduct && !Modify("A.CATPart")) return "A not changed";
    Session({{"NativeFileAttribute", "native_file"},
             {"CadProcessProductRelType", "ProcProduct"},
             {"CadProcessResourcesRelType", "ProcResource"}});
    std::string Links = "link\tProcessProduct\tA.CATPart\n";
    if (bWithUnknownProduct) {
      kdn_test::WriteFile(ExMapFile("NEW.CATPart"), "CATStandInDocument\t1\tCATPart\nproduct\t1\tNEW\nend\n");
      CATDocument* pNew = nullptr;
      if (FAILED(CATDocumentServices::Open(ExMapFile("NEW.CATPart").c_str(), pNew))) return "NEW not opened";
      Links += "link\tProcessProduct\tNEW.CATPart\n";
    }
    kdn_test::WriteFile(ExMapFile("LINE.CATProcess"), "CATStandInDocument\t1\tCATProcess\n" + Links + "end\n");
    CATDocument* pProcess = nullptr;
    if (FAILED(CATDocumentServices::Open(ExMapFile("LINE.CATProcess").c_str(), pProcess)) || !pProcess)
      return "no process";
    if (!CATIEditor_var(pProcess)->GetEditor()->CreateDefaultWindow()) return "no window";
    KDNPsnNodeForUpdateInfo Info(KDNIPdmUpdCtx_var{});
    CATHashTabKDNHashTablePsnNodeForUpdateValue* pHt = nullptr;
    std::string Result = Outcome(Info.GetUpdateInformationAboutCurrentPsnWindow(FALSE, TRUE, &pHt, TRUE));
    if (pHt) {
      int iPosition = 0;
      while (const KDNHashTablePsnNodeForUpdateValue* pValue = pHt->Next(iPosition))
        Result += " " + pValue->GetKey().ConvertToStdString();
    }
    for (const std::string& Box : Boxes()) Result += " | " + Box;
    return Result;
  }
};

// The process's product is A, which PDM knows: the process is collected, no
// question asked.
TEST_F(UpdCollectProcess, AProcessOfProductsPdmKnowsIsCollected) {
  EXPECT_EQ("ok LINE.CATProcess", Collect(false));
}

// A product PDM does not know stops the collection with the box that says so.
TEST_F(UpdCollectProcess, AProductPdmDoesNotKnowStopsTheCollection) {
  EXPECT_EQ("fail | : The process uses a product that is not in PDM. Save its products in PDM first; the "
            "process was not saved in PDM.",
            Collect(true));
}

// A product changed in CATIA asks whether the process goes to PDM all the
// same: No stops the collection, Yes collects the process.
struct ChangedProductCase {
  CATDlgNotifyDriver::Answer answer;
  const char* outcome;
};

class UpdCollectProcessChanged : public UpdCollectProcess,
                                 public ::testing::WithParamInterface<ChangedProductCase> {};

TEST_P(UpdCollectProcessChanged, AChangedProductAsksWhetherTheProcessGoesAllTheSame) {
  CATDlgNotifyDriver::QueueAnswer(GetParam().answer);
  EXPECT_EQ(std::string(GetParam().outcome) +
                " | : The process uses products that were changed in CATIA and are not saved in PDM. Save the "
                "process in PDM all the same?",
            Collect(false, true));
}

INSTANTIATE_TEST_SUITE_P(Answers, UpdCollectProcessChanged,
                         ::testing::Values(ChangedProductCase{CATDlgNotifyDriver::No, "fail"},
                                           ChangedProductCase{CATDlgNotifyDriver::Yes, "ok LINE.CATProcess"}));

}  // namespace
