// The child matching of the tree synchronisation: a product's direct child
// instances against the structure relations of the rep node that stands for
// the same PDM object, by CATIA instance name.

#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "CATErrorMacros.h"
#include "CATIProduct.h"
#include "KDNArchiveUtil.h"
#include "KDNBomType.h"
#include "KDNContextProcess.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNHashTableCatBaseUnknownValue.h"
#include "KDNHashTableOwner.h"
#include "KDNHashTableUtil.h"
#include "KDNILinkToKdn.h"
#include "KDNIPdmNode.h"
#include "KDNIPsnNode.h"
#include "KDNIRepNode.h"
#include "KDNInfoUtil.h"
#include "KDNLoadManager.h"
#include "KDNPdmSessionUtil.h"
#include "KDNRepTreeUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNSyncUtil.h"
#include "KDNSyncUtilChildIndex.h"
#include "KDNSyncUtilLocal.h"
#include "KDNTraceUtil.h"

using KDNSyncUtilLocal::ComponentKey;
using KDNSyncUtilLocal::ErrorMessage;

namespace kdn_sync_compare {

const char* const CompareTrace = "KDNSyncUtil::CompareDirectProdStrucChildren -> ";

// How one child ended: examined (appended to a list or left out on purpose),
// skipped because of an error that the error scope of the child traces, or
// failing the whole comparison.
enum class ChildOutcome { Done, SkipWithError, FailComparison };

// The relation candidates of one comparison: the relation rep nodes in the
// order the rep-tree utility gave them, with the ones taken out by a match
// marked instead of removed (a removal from the middle of the list per match
// would cost the length of the list each time).
class RelationCandidates {
 public:
  explicit RelationCandidates(CATListValCATBaseUnknown_var& Candidates) : m_Candidates(Candidates) {}
  void TakeOut(const CATBaseUnknown_var& spCandidate) { m_TakenOut.insert(ComponentKey(spCandidate)); }
  bool IsTakenOut(const CATBaseUnknown_var& spCandidate) const {
    return m_TakenOut.count(ComponentKey(spCandidate)) != 0;
  }
  const CATListValCATBaseUnknown_var& All() const { return m_Candidates; }

 private:
  CATListValCATBaseUnknown_var& m_Candidates;
  std::unordered_set<const CATBaseUnknown*> m_TakenOut;
};

// The candidates whose single child belongs to an external authoring tool,
// by the CATIA part number of that child in lower case, each list in
// candidate order: the external-tool fallback finds the first candidate
// still in the list whose part number equals the child's, letter case
// ignored, with one lookup instead of a pass over all candidates. Built on
// first use.
class ExternalToolIndex {
 public:
  void Build(const CATListValCATBaseUnknown_var& Candidates) {
    m_bBuilt = true;
    for (int i = 1; i <= Candidates.Size(); i++) {
      const KDNIRepNode_var spIRepNodeOnCandidate(Candidates[i]);
      if (!spIRepNodeOnCandidate) continue;
      CATListValCATBaseUnknown_var Children;
      HRESULT hr = spIRepNodeOnCandidate->GetDirectChildren(&Children, FALSE);
      if (FAILED(hr) || Children.Size() != 1) {
        KDNErrorUtil::ForgetError(hr);
        continue;
      }
      const KDNIRepNode_var spIRepNodeOnChild(Children[1]);
      if (!spIRepNodeOnChild) continue;
      KDNIPdmNode_var spIPdmNode;
      hr = spIRepNodeOnChild->GetPdmNode(&spIPdmNode, TRUE, NULL);
      if (FAILED(hr) || !spIPdmNode) {
        KDNErrorUtil::ForgetError(hr);
        continue;
      }
      CATUnicodeString usPartNumber;
      KDNErrorUtil::ForgetError(KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmNode, &usPartNumber, FALSE, TRUE));
      if (!spIRepNodeOnCandidate->ChildBelongsToExternalAuthTool()) continue;
      usPartNumber.ToLower();
      m_ByPartNumber[usPartNumber.ConvertToChar()].push_back(Candidates[i]);
    }
  }
  bool Built() const { return m_bBuilt; }
  // The first candidate for the part number that is still a candidate.
  KDNIRepNode_var Find(CATUnicodeString usPartNumber, const RelationCandidates& Candidates) const {
    usPartNumber.ToLower();
    const auto Found = m_ByPartNumber.find(usPartNumber.ConvertToChar());
    if (Found == m_ByPartNumber.end()) return NULL_var;
    for (const CATBaseUnknown_var& spCandidate : Found->second)
      if (!Candidates.IsTakenOut(spCandidate)) return KDNIRepNode_var(spCandidate);
    return NULL_var;
  }

 private:
  bool m_bBuilt = false;
  std::unordered_map<std::string, std::vector<CATBaseUnknown_var>> m_ByPartNumber;
};

// Whether at least one child node is remembered for a temporary CATProduct
// named like the product's reference file (without extension).
HRESULT HoldsTempCatProdChildren(const CATIProduct_var& spIProduct, unsigned char* pbHolds) {
  *pbHolds = FALSE;
  CATUnicodeString usFileName, usName;
  HRESULT hr = KDNFileUtil::GetReferenceFileName(spIProduct, &usFileName);
  KDN_CHECK_HR(hr, "KDNFileUtil::GetReferenceFileName");
  hr = KDNFileUtil::GetFileNameWithoutExtension(usFileName, &usName);
  KDN_CHECK_HR(hr, "KDNFileUtil::GetFileNameWithoutExtension");
  CATListValCATBaseUnknown_var ChildNodes;
  KDNErrorUtil::ForgetError(g_KDNLoadManager.GetChildrenForTempCatProd(usName, &ChildNodes, TRUE));
  *pbHolds = ChildNodes.Size() > 0;
  KDN_RETURN_OK;
}

// The state of one comparison shared by its children.
struct CompareRun {
  CompareRun(const KDNIPsnNode_var& iPsnNode, unsigned char iBomMode, unsigned char iAddTemporary,
             unsigned char iWrongPartNumberHandling, const CATHashTabKDNHashTableCatBaseUnknownValue& iInstanceNameHt,
             const CATHashTabKDNHashTableCatBaseUnknownValue& iFileNameHt, RelationCandidates& iCandidates,
             CATListValCATBaseUnknown_var* iFittingKdnRelNodes, CATListValCATBaseUnknown_var* iFittingPsnNodes,
             CATListValCATBaseUnknown_var* iSurplusPsnNodes)
      : spIPsnNode(iPsnNode),
        bBomMode(iBomMode),
        bAddTemporary(iAddTemporary),
        bWrongPartNumberHandling(iWrongPartNumberHandling),
        InstanceNameHt(iInstanceNameHt),
        FileNameHt(iFileNameHt),
        Candidates(iCandidates),
        pFittingKdnRelNodes(iFittingKdnRelNodes),
        pFittingPsnNodes(iFittingPsnNodes),
        pSurplusPsnNodes(iSurplusPsnNodes) {}
  const KDNIPsnNode_var& spIPsnNode;
  unsigned char bBomMode;
  unsigned char bAddTemporary;
  unsigned char bWrongPartNumberHandling;
  const CATHashTabKDNHashTableCatBaseUnknownValue& InstanceNameHt;
  const CATHashTabKDNHashTableCatBaseUnknownValue& FileNameHt;
  RelationCandidates& Candidates;
  CATListValCATBaseUnknown_var* pFittingKdnRelNodes;
  CATListValCATBaseUnknown_var* pFittingPsnNodes;
  CATListValCATBaseUnknown_var* pSurplusPsnNodes;
  // Read on first use: whether the registry holds temporary CATProducts, and
  // the answer of the upward walk per father (the children of one product
  // share their fathers).
  int iHasTempCatProds = -1;
  std::vector<std::pair<CATIProduct_var, unsigned char>> AncestorAnswers;
  // The main node's BOM type, read once.
  bool bMainBomTypeRead = false;
  HRESULT hrMainBomType = S_OK;
  KDNBomType MainBomType = KDN_BOM_TYPE_INVALID;
  ExternalToolIndex ExternalTool;
  // The lookup of one child by instance name.
  HRESULT (*pFindFittingKdnNode)(const CATIProduct_var&, const CATHashTabKDNHashTableCatBaseUnknownValue&,
                                 KDNIRepNode_var*) = nullptr;
};

// Whether a father on the way up from spIPsnNodeOnStart holds a temporary
// CATProduct's remembered children.
HRESULT AncestorHoldsTempCatProdChildren(CompareRun& Run, const KDNIPsnNode_var& spIPsnNodeOnStart,
                                         unsigned char* pbHolds) {
  *pbHolds = FALSE;
  CATIProduct_var spIProductOnFather;
  HRESULT hr = spIPsnNodeOnStart->GetFatherProduct(&spIProductOnFather, TRUE, FALSE);
  if (FAILED(hr) || !spIProductOnFather) {
    KDNErrorUtil::ForgetError(hr);
    KDN_RETURN_OK;
  }
  for (const auto& Answer : Run.AncestorAnswers) {
    if (Answer.first == spIProductOnFather) {
      *pbHolds = Answer.second;
      KDN_RETURN_OK;
    }
  }
  // Walk up from this father; every father met gets its answer kept.
  std::vector<CATIProduct_var> Fathers;
  unsigned char bHolds = FALSE;
  CATIProduct_var spIProductOnCurrent = spIProductOnFather;
  while (!!spIProductOnCurrent) {
    bool bKnown = false;
    for (const auto& Answer : Run.AncestorAnswers) {
      if (Answer.first == spIProductOnCurrent) {
        bHolds = Answer.second;
        bKnown = true;
        break;
      }
    }
    if (bKnown) break;
    Fathers.push_back(spIProductOnCurrent);
    hr = HoldsTempCatProdChildren(spIProductOnCurrent, &bHolds);
    KDN_CHECK_HR(hr, "HoldsTempCatProdChildren");
    if (bHolds) break;
    const KDNIPsnNode_var spIPsnNodeOnCurrent(spIProductOnCurrent);
    KDN_CHECK_VAR(spIPsnNodeOnCurrent);
    CATIProduct_var spIProductOnNext;
    hr = spIPsnNodeOnCurrent->GetFatherProduct(&spIProductOnNext, TRUE, FALSE);
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      spIProductOnNext = NULL_var;
    }
    spIProductOnCurrent = spIProductOnNext;
  }
  // A father below a holding one answers yes as well: its walk meets it.
  for (const CATIProduct_var& spFather : Fathers) Run.AncestorAnswers.emplace_back(spFather, bHolds);
  *pbHolds = bHolds;
  KDN_RETURN_OK;
}

// The steps of one child (taken off the work list).
HRESULT ProcessChild(CompareRun& Run, const CATBaseUnknown_var& spChild, ChildOutcome* pOutcome) {
  *pOutcome = ChildOutcome::SkipWithError;
  const CATIProduct_var spIProductOnChild(spChild);
  KDN_CHECK_VAR(spIProductOnChild);
  const KDNIPsnNode_var spIPsnNodeOnChild(spChild);
  KDN_CHECK_VAR(spIPsnNodeOnChild);
  HRESULT hr = S_OK;

  if (Run.bBomMode) {
    *pOutcome = ChildOutcome::FailComparison;
    const KDNILinkToKdn_var spILinkToKdn(spChild);
    KDN_CHECK_VAR(spILinkToKdn);
    // Children of a temporary CATProduct are handled with it.
    if (Run.iHasTempCatProds < 0) {
      unsigned char bHasTempCatProds = FALSE;
      CATListValCATUnicodeString TempPartNumbers;
      hr = g_KDNLoadManager.GetTempCatProdPartNumbers(&bHasTempCatProds, &TempPartNumbers);
      KDN_CHECK_HR(hr, "g_KDNLoadManager.GetTempCatProdPartNumbers");
      Run.iHasTempCatProds = bHasTempCatProds ? 1 : 0;
    }
    if (Run.iHasTempCatProds == 1) {
      unsigned char bHolds = FALSE;
      hr = HoldsTempCatProdChildren(spIProductOnChild, &bHolds);
      KDN_CHECK_HR(hr, "HoldsTempCatProdChildren");
      if (!bHolds) {
        hr = AncestorHoldsTempCatProdChildren(Run, spIPsnNodeOnChild, &bHolds);
        KDN_CHECK_HR(hr, "AncestorHoldsTempCatProdChildren");
      }
      if (bHolds) {
        *pOutcome = ChildOutcome::Done;
        KDN_RETURN_OK;
      }
    }
    // The auxiliary-file flag of the child's reference.
    CATBoolean bFileNodeExists = FALSE;
    KDNIPdmNode_var spIPdmNodeOnFile;
    hr = spILinkToKdn->CatiaFilePdmNodeExists(&bFileNodeExists, &spIPdmNodeOnFile, FALSE);
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
    } else if (bFileNodeExists && !!spIPdmNodeOnFile) {
      unsigned char bIsNonBom = FALSE;
      hr = KDNInfoUtil::GetIsNonBomFromPdm(spIPdmNodeOnFile, &bIsNonBom);
      KDN_CHECK_HR(hr, "KDNInfoUtil::GetIsNonBomFromPdm");
      hr = g_KDNLoadManager.SetPsnReferenceIsAuxFile(spIProductOnChild, bIsNonBom, CATUnicodeString(), FALSE);
      KDN_CHECK_HR(hr, "g_KDNLoadManager.SetPsnReferenceIsAuxFile");
    }
    KDNBomType ChildBomType = KDN_BOM_TYPE_INVALID;
    hr = spIPsnNodeOnChild->GetPdmBomInfo(&ChildBomType, TRUE, KDN_CONTEXT_PROCESS_LOAD);
    if (FAILED(hr) || ChildBomType == KDN_BOM_TYPE_NONBOM) {
      KDNErrorUtil::ForgetError(hr);
      *pOutcome = ChildOutcome::Done;
      KDN_RETURN_OK;
    }
    *pOutcome = ChildOutcome::SkipWithError;
  }

  CATUnicodeString usChildType, usChildFileName;
  hr = spIPsnNodeOnChild->GetPsnNodeType(&usChildType, &usChildFileName, NULL, NULL);
  if (FAILED(hr) || usChildType == usEMBCOMP || (Run.bBomMode && usChildType == usRVQARCHIVE)) {
    KDNErrorUtil::ForgetError(hr);
    CATUnicodeString usInstanceName;
    hr = spIProductOnChild->GetPrdInstanceName(usInstanceName);
    KDN_CHECK_HR(hr, "spIProductOnChild->GetPrdInstanceName");
    KDN_TRACE_LINE(CompareTrace, "child instance [", usInstanceName, "] could not be processed");
    *pOutcome = ChildOutcome::Done;
    KDN_RETURN_OK;
  }
  if (!Run.bBomMode && usChildType != usRVQARCHIVE)
    KDNErrorUtil::ForgetError(g_KDNLoadManager.SetCatiaFileIsRvqArchiveContent(spIProductOnChild, FALSE,
                                                                                CATUnicodeString()));

  if (!Run.bAddTemporary && !Run.bMainBomTypeRead) {
    Run.bMainBomTypeRead = true;
    Run.hrMainBomType = Run.spIPsnNode->GetPdmBomInfo(&Run.MainBomType, TRUE, KDN_CONTEXT_PROCESS_LOAD);
  }
  if (!Run.bAddTemporary) {
    KDN_CHECK_HR(Run.hrMainBomType, "spIPsnNode->GetPdmBomInfo");
    KDN_TRACE_LINE(CompareTrace, "MainNodeBomType:'", KDNTraceUtil::GetBomTypeString(Run.MainBomType), "'");
  }

  // The fitting relation: by instance name, then by part number for children
  // of an external authoring tool.
  KDNIRepNode_var spIRepNodeOnRelation;
  if (usChildType != usBROKENLINK) {
    hr = Run.pFindFittingKdnNode(spIProductOnChild, Run.InstanceNameHt, &spIRepNodeOnRelation);
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      spIRepNodeOnRelation = NULL_var;
    }
  }
  if (!spIRepNodeOnRelation && KDNPdmSessionUtil::GetExternalCadFormatAttr() != "") {
    if (!Run.ExternalTool.Built()) Run.ExternalTool.Build(Run.Candidates.All());
    spIRepNodeOnRelation = Run.ExternalTool.Find(spIProductOnChild->GetPartNumber(), Run.Candidates);
  }

  if (!spIRepNodeOnRelation) {
    *pOutcome = ChildOutcome::FailComparison;
    if (Run.bWrongPartNumberHandling && usChildType != usCATPART && usChildType != usCATPRODUCT) {
      KDNHashTableValue* pValue = NULL;
      hr = KDNHashTableUtil::Find(usChildFileName, &Run.FileNameHt, &pValue, TRUE);
      KDNErrorUtil::ForgetError(hr);
      const KDNHashTableCatBaseUnknownValue* pObjValue = dynamic_cast<KDNHashTableCatBaseUnknownValue*>(pValue);
      if (SUCCEEDED(hr) && pObjValue) {
        CATUnicodeString usPdmPartNumber;
        hr = KDNInfoUtil::GetCatiaPartNumberFromPdm(KDNIPdmNode_var(pObjValue->GetValue()), &usPdmPartNumber, FALSE,
                                                    TRUE);
        KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaPartNumberFromPdm");
        const CATUnicodeString usCurrentPartNumber = spIProductOnChild->GetPartNumber();
        if (usCurrentPartNumber != "" && usCurrentPartNumber != usPdmPartNumber) {
          KDN_TRACE_LINE(CompareTrace, "part number '", usCurrentPartNumber, "' of '", usChildFileName,
                         "' corrected to '", usPdmPartNumber, "'");
          spIProductOnChild->SetPartNumber(usPdmPartNumber);
        }
      }
    }
    KDN_TRACE_LINE(CompareTrace, "bBomMode:'", KDNTraceUtil::GetBooleanString(Run.bBomMode), "' -> PSN node '",
                   KDNTraceUtil::GetNodeString(spChild), "' -> did not find fitting KDN node ");
    KDNBomType ChildBomType = KDN_BOM_TYPE_INVALID;
    hr = spIPsnNodeOnChild->GetPdmBomInfo(&ChildBomType, TRUE, KDN_CONTEXT_PROCESS_LOAD);
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      ChildBomType = KDN_BOM_TYPE_INVALID;
    }
    if (!Run.bBomMode && ChildBomType != KDN_BOM_TYPE_NONBOM) {
      KDN_TRACE_LINE(CompareTrace, "surplus PSN child node '", KDNTraceUtil::GetNodeString(spChild),
                     "' is a BOM node !");
      if (Run.MainBomType == KDN_BOM_TYPE_BOM) {
        KDN_TRACE_LINE(CompareTrace, "main PSN node is BOM, continuing");
        *pOutcome = ChildOutcome::Done;
        KDN_RETURN_OK;
      }
    }
    Run.pSurplusPsnNodes->Append(spChild);
    *pOutcome = ChildOutcome::Done;
    KDN_RETURN_OK;
  }

  KDN_TRACE_LINE(CompareTrace, "bBomMode:'", KDNTraceUtil::GetBooleanString(Run.bBomMode), "' -> PSN node '",
                 KDNTraceUtil::GetNodeString(spChild), "' -> found fitting KDN node ");
  // Asked before anything is appended: a child whose relation cannot answer
  // leaves no half of a pair behind.
  CATBoolean bIsRelation = FALSE, bIsMultiQuantity = FALSE;
  hr = spIRepNodeOnRelation->RepresentsPdmRelNode(&bIsRelation, &bIsMultiQuantity);
  KDN_CHECK_HR(hr, "spIRepNodeOnRelation->RepresentsPdmRelNode");
  Run.pFittingPsnNodes->Append(spChild);
  Run.pFittingKdnRelNodes->Append(spIRepNodeOnRelation);
  if (!bIsMultiQuantity) Run.Candidates.TakeOut(spIRepNodeOnRelation);
  *pOutcome = ChildOutcome::Done;
  KDN_RETURN_OK;
}

}  // namespace kdn_sync_compare

using namespace kdn_sync_compare;

HRESULT KDNSyncUtil::CompareDirectProdStrucChildren(const KDNIRepNode_var& spIRepNode,
                                                    const CATIProduct_var& spIProduct,
                                                    CATListValCATBaseUnknown_var* pFittingKdnRelNodes,
                                                    CATListValCATBaseUnknown_var* pFittingPsnNodes,
                                                    CATListValCATBaseUnknown_var* pSurplusKdnRelNodes,
                                                    CATListValCATBaseUnknown_var* pSurplusPsnNodes,
                                                    const unsigned char& bBomMode, const unsigned char& bAddTemporary) {
  int iChildren = -1;
  return CompareDirectChildren(spIRepNode, spIProduct, pFittingKdnRelNodes, pFittingPsnNodes,
                                                 pSurplusKdnRelNodes, pSurplusPsnNodes, bBomMode, bAddTemporary,
                                                 &iChildren);
}

HRESULT KDNSyncUtil::CompareDirectChildren(const KDNIRepNode_var& spIRepNode, const CATIProduct_var& spIProduct,
                                           CATListValCATBaseUnknown_var* pFittingKdnRelNodes,
                                           CATListValCATBaseUnknown_var* pFittingPsnNodes,
                                           CATListValCATBaseUnknown_var* pSurplusKdnRelNodes,
                                           CATListValCATBaseUnknown_var* pSurplusPsnNodes, unsigned char bBomMode,
                                           unsigned char bAddTemporary, int* piChildren) {
  KDN_DEBUG_SCOPE("KDNSyncUtil::CompareDirectProdStrucChildren");
  KDN_CHECK_ASSERT(piChildren != NULL);
  *piChildren = -1;
  KDN_CHECK_ASSERT(pFittingKdnRelNodes != NULL);
  KDN_CHECK_ASSERT(pFittingPsnNodes != NULL);
  KDN_CHECK_ASSERT(pSurplusKdnRelNodes != NULL);
  KDN_CHECK_ASSERT(pSurplusPsnNodes != NULL);
  pFittingKdnRelNodes->RemoveAll();
  pFittingPsnNodes->RemoveAll();
  pSurplusKdnRelNodes->RemoveAll();
  pSurplusPsnNodes->RemoveAll();
  KDN_CHECK_VAR(spIRepNode);
  CATBoolean bRepresentsObject = FALSE;
  HRESULT hr = spIRepNode->RepresentsPdmObjNode(&bRepresentsObject);
  KDN_CHECK_HR(hr, "spIRepNode->RepresentsPdmObjNode");
  KDN_CHECK_ASSERT(bRepresentsObject);

  // The candidates.
  const int HtSize = KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_LARGE);
  CATHashTabKDNHashTableCatBaseUnknownValue InstanceNameHt(KDNHashTableCatBaseUnknownValue::Hash,
                                                           KDNHashTableCatBaseUnknownValue::Compare, HtSize);
  CATHashTabKDNHashTableCatBaseUnknownValue FileNameHt(KDNHashTableCatBaseUnknownValue::Hash,
                                                       KDNHashTableCatBaseUnknownValue::Compare, HtSize);
  // Only the collection fills the tables: their values are freed with them
  // once it has run.
  std::optional<KDNHashTableOwner> InstanceNameOwner, FileNameOwner;
  CATListValCATUnicodeString ClassNames;
  if (!bBomMode) {
    hr = KDNPdmSessionUtil::GetFileToFileRelationClassNames(&ClassNames, TRUE);
    KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetFileToFileRelationClassNames");
  }
  // The setting matters to the collection and to the children only: a node
  // with neither (a part's leaf) does not read it.
  unsigned char bWrongPartNumberHandling = FALSE;
  bool bWrongPartNumberHandlingRead = false;
  auto ReadWrongPartNumberHandling = [&]() {
    if (bWrongPartNumberHandlingRead) return;
    bWrongPartNumberHandlingRead = true;
    if (bBomMode) return;
    static const CATUnicodeString s_usHandleCgrName("HandleCgrWithWrongPN");
    CATUnicodeString usValue;
    bWrongPartNumberHandling =
        KDNSchemaUtil::SettingExists(s_usHandleCgrName, &usValue) && usValue.Compare("true") >= 1;
  };
  CATListValCATBaseUnknown_var RelCandidates, ObjCandidates;
  // The structure relations are tree children of the node: a node without
  // any (a part's leaf) has none to collect, and the collection would give
  // empty lists and tables. Its tree children are asked once; when that
  // fails, the collection runs as always. Without class names (BOM mode) the
  // collection runs too: it looks the session's structure relation classes up
  // first, and a session without them fails there.
  CATListValCATBaseUnknown_var RepChildren;
  HRESULT hrRepChildren = E_FAIL;
  if (ClassNames.Size() > 0) {
    hrRepChildren = spIRepNode->GetDirectChildren(&RepChildren, FALSE);
    KDNErrorUtil::ForgetError(hrRepChildren);
  }
  if (FAILED(hrRepChildren) || RepChildren.Size() > 0) {
    ReadWrongPartNumberHandling();
    InstanceNameOwner.emplace(&InstanceNameHt);
    FileNameOwner.emplace(&FileNameHt);
    hr = KDNRepTreeUtil::GetAllDirectSubStructureNodes(spIRepNode, ClassNames, &RelCandidates, &ObjCandidates,
                                                       &InstanceNameHt, TRUE,
                                                       bWrongPartNumberHandling ? &FileNameHt : NULL);
    KDN_CHECK_HR(hr, "KDNRepTreeUtil::GetAllDirectSubStructureNodes");
  }

  // Roots of packed structure archives among the child objects.
  if (!bBomMode) {
    for (int i = 1; i <= ObjCandidates.Size(); i++) {
      const KDNIRepNode_var spIRepNodeOnObject(ObjCandidates[i]);
      KDN_CHECK_VAR(spIRepNodeOnObject);
      KDNIPdmNode_var spIPdmNode;
      hr = spIRepNodeOnObject->GetPdmNode(&spIPdmNode, TRUE, NULL);
      KDN_CHECK_HR(hr, "spIRepNodeOnObject->GetPdmNode");
      unsigned char bIsArchive = FALSE;
      hr = KDNArchiveUtil::IsArchiveNode(spIPdmNode, &bIsArchive);
      KDN_CHECK_HR(hr, "KDNArchiveUtil::IsArchiveNode");
      if (!bIsArchive) continue;
      KDN_TRACE_LINE(CompareTrace, KDNTraceUtil::GetNodeString(spIPdmNode), " is an archive node.");
      CATUnicodeString usRootFileName, usFileName, usPartNumber;
      hr = KDNArchiveUtil::GetRootFileName(spIPdmNode, &usRootFileName);
      KDN_CHECK_HR(hr, "KDNArchiveUtil::GetRootFileName");
      hr = KDNInfoUtil::GetCatiaFileNameFromPdm(spIPdmNode, &usFileName, TRUE);
      KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaFileNameFromPdm");
      hr = KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmNode, &usPartNumber, FALSE, TRUE);
      KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaPartNumberFromPdm");
      hr = g_KDNLoadManager.SetCatiaFileIsRvqArchiveRoot(usPartNumber, TRUE, usFileName);
      KDN_CHECK_HR(hr, "g_KDNLoadManager.SetCatiaFileIsRvqArchiveRoot");
      KDN_TRACE_LINE(CompareTrace, "[", usRootFileName, "] -> [", usFileName, "]");
    }
  }

  // The children.
  const KDNIPsnNode_var spIPsnNode(spIProduct);
  KDN_CHECK_VAR(spIPsnNode);
  CATListValCATBaseUnknown_var Children;
  hr = spIPsnNode->GetDirectChildren(&Children, TRUE, TRUE, KDN_BOM_TYPE_ALL, FALSE, FALSE, TRUE,
                                     KDN_CONTEXT_PROCESS_DEFAULT);
  KDN_CHECK_HR(hr, "spIPsnNode->GetDirectChildren");
  *piChildren = Children.Size();
  if (Children.Size() == 0) {
    pSurplusKdnRelNodes->Append(RelCandidates);
    KDN_RETURN_OK;
  }

  ReadWrongPartNumberHandling();
  RelationCandidates Candidates(RelCandidates);
  CompareRun Run(spIPsnNode, bBomMode, bAddTemporary, bWrongPartNumberHandling, InstanceNameHt, FileNameHt, Candidates,
                 pFittingKdnRelNodes, pFittingPsnNodes, pSurplusPsnNodes);
  Run.pFindFittingKdnNode = &KDNSyncUtil::FindFittingKdnNode;
  for (int iChild = 1; iChild <= Children.Size(); iChild++) {
    ChildOutcome Outcome = ChildOutcome::SkipWithError;
    CATTry {
      hr = ProcessChild(Run, Children[iChild], &Outcome);
    }
    CATCatch(CATError, pError) {
      // An error thrown while the child was examined skips the child.
      hr = CATError::GetReturn(2, pError, nullptr, __FILE__, __LINE__);
      Outcome = ChildOutcome::SkipWithError;
    }
    CATEndTry;
    if (SUCCEEDED(hr)) continue;
    if (Outcome == ChildOutcome::FailComparison) return hr;
    KDN_TRACE_LINE(CompareTrace, "could not process child node:");
    KDN_TRACE_LINE(ErrorMessage(hr));
    KDNErrorUtil::ForgetError(hr);
  }
  // The two fitting lists are appended together, pair by pair.
  KDN_CHECK_ASSERT(pFittingKdnRelNodes->Size() == pFittingPsnNodes->Size());

  // Relations no child claimed, and the matched multi-quantity ones unless
  // their child belongs to an external authoring tool.
  std::unordered_set<const CATBaseUnknown*> Fitting;
  for (int i = 1; i <= pFittingKdnRelNodes->Size(); i++) Fitting.insert(ComponentKey((*pFittingKdnRelNodes)[i]));
  for (int i = 1; i <= RelCandidates.Size(); i++) {
    const CATBaseUnknown_var& spCandidate = RelCandidates[i];
    if (Candidates.IsTakenOut(spCandidate)) continue;
    if (Fitting.count(ComponentKey(spCandidate)) != 0) {
      const KDNIRepNode_var spIRepNodeOnCandidate(spCandidate);
      if (!!spIRepNodeOnCandidate && spIRepNodeOnCandidate->ChildBelongsToExternalAuthTool()) continue;
    }
    pSurplusKdnRelNodes->Append(spCandidate);
  }
  KDN_RETURN_OK;
}

HRESULT KDNSyncUtil::FindFittingKdnNode(const CATIProduct_var& spIProduct,
                                        const CATHashTabKDNHashTableCatBaseUnknownValue& InstanceNameHt,
                                        KDNIRepNode_var* pspIRepNode) {
  KDN_DEBUG_SCOPE("KDNSyncUtil::FindFittingKdnNode");
  KDN_CHECK_ASSERT(pspIRepNode != NULL);
  const KDNIPsnNode_var spIPsnNode(spIProduct);
  KDN_CHECK_VAR(spIPsnNode);
  CATUnicodeString usMatchingName, usOwnName;
  CATBoolean bIsEmbedded = FALSE;
  HRESULT hr = spIPsnNode->GetInstanceName(&usMatchingName, &usOwnName, &bIsEmbedded, NULL);
  KDN_CHECK_HR(hr, "spIPsnNode->GetInstanceName");
  if (usMatchingName == "") {
    CATUnicodeString usFatherPartNumber, usFatherInstanceName;
    const CATIProduct_var spIProductOnFather = spIProduct->GetFatherProduct();
    if (!!spIProductOnFather) {
      usFatherPartNumber = spIProductOnFather->GetPartNumber();
      KDNErrorUtil::ForgetError(spIProductOnFather->GetPrdInstanceName(usFatherInstanceName));
    }
    const CATUnicodeString usText = "empty instance name for '" + KDNTraceUtil::GetNodeString(spIProduct) + "' / '" +
                                    usOwnName + "', parent information:'" + usFatherPartNumber + "'/'" +
                                    usFatherInstanceName + "'/'" + KDNTraceUtil::GetNodeString(spIProductOnFather) +
                                    "'/'" + "', returning";
    CATError* pError = KDNErrorUtil::NewInternalError(KDNErrorUtil::AssertionFailedKey, usText.ConvertToChar(),
                                                      __FILE__, __LINE__);
    pError->SetReturnCode(static_cast<HRESULT>(0xE0000001));
    KDN_RETURN_ERROR(pError);
  }
  KDNHashTableValue* pValue = NULL;
  hr = KDNHashTableUtil::Find(usMatchingName, &InstanceNameHt, &pValue, TRUE);
  if (FAILED(hr) && bIsEmbedded) {
    KDNErrorUtil::ForgetError(hr);
    pValue = NULL;
    hr = KDNHashTableUtil::Find(usOwnName, &InstanceNameHt, &pValue, TRUE);
  }
  if (FAILED(hr) || !pValue) {
    KDNErrorUtil::ForgetError(hr);
    KDN_RETURN_FAIL;
  }
  const KDNHashTableCatBaseUnknownValue* pObjValue = dynamic_cast<KDNHashTableCatBaseUnknownValue*>(pValue);
  KDN_CHECK_ASSERT(pObjValue != NULL);
  const KDNIRepNode_var spIRepNodeFound(pObjValue->GetValue());
  KDN_CHECK_VAR(spIRepNodeFound);
  *pspIRepNode = spIRepNodeFound;
  KDN_RETURN_OK;
}

HRESULT KDNSyncUtil::GetDirectChildrenAndInstanceNames(const CATIProduct_var& spIProduct,
                                                       CATListValCATBaseUnknown_var* pDirectChildren,
                                                       CATListValCATUnicodeString* pDirectChildInstanceNames,
                                                       CATListValCATUnicodeString* pDirectChildShortInstanceNames) {
  KDN_DEBUG_SCOPE("KDNSyncUtil::GetDirectChildrenAndInstanceNames");
  KDN_CHECK_VAR(spIProduct);
  KDN_CHECK_ASSERT(pDirectChildren != NULL);
  KDN_CHECK_ASSERT(pDirectChildInstanceNames != NULL);
  KDN_CHECK_ASSERT(pDirectChildShortInstanceNames != NULL);
  pDirectChildInstanceNames->RemoveAll();
  pDirectChildShortInstanceNames->RemoveAll();
  const KDNIPsnNode_var spIPsnNode(spIProduct);
  KDN_CHECK_VAR(spIPsnNode);
  HRESULT hr = spIPsnNode->GetDirectChildren(pDirectChildren, TRUE, FALSE, KDN_BOM_TYPE_ALL, FALSE, FALSE, TRUE,
                                             KDN_CONTEXT_PROCESS_DEFAULT);
  KDN_CHECK_HR(hr, "spIPsnNode->GetDirectChildren");
  // A direct child that the node behaviours pass over (an ignored node, or a
  // skipped one whose children stand in its place) is still an instance of
  // this product: a PDM relation that names it must find it here, or the new
  // node synchronisation would attach the same instance a second time beside
  // it. Such children go after the others, so the positions of those stay.
  CATListValCATBaseUnknown_var AllDirectChildren;
  hr = spIPsnNode->GetDirectChildren(&AllDirectChildren, FALSE, FALSE, KDN_BOM_TYPE_ALL, FALSE, FALSE, TRUE,
                                     KDN_CONTEXT_PROCESS_DEFAULT);
  KDN_CHECK_HR(hr, "spIPsnNode->GetDirectChildren");
  // Without a behaviour that applies both lists are the same, and the search
  // of each child in the other list (quadratic in the children) is spared.
  bool bSameChildren = AllDirectChildren.Size() == pDirectChildren->Size();
  for (int i = 1; bSameChildren && i <= AllDirectChildren.Size(); i++)
    bSameChildren = AllDirectChildren[i] == (*pDirectChildren)[i];
  if (!bSameChildren)
    for (int i = 1; i <= AllDirectChildren.Size(); i++)
      if (pDirectChildren->Locate(AllDirectChildren[i]) == 0) pDirectChildren->Append(AllDirectChildren[i]);
  for (int i = 1; i <= pDirectChildren->Size(); i++) {
    CATUnicodeString usMatchingName, usOwnName;
    hr = KDNSyncUtilChildIndex::NamesOf(CATIProduct_var((*pDirectChildren)[i]), spIProduct, &usMatchingName,
                                        &usOwnName);
    KDN_CHECK_HR(hr, "KDNSyncUtilChildIndex::NamesOf");
    pDirectChildInstanceNames->Append(usMatchingName);
    pDirectChildShortInstanceNames->Append(usOwnName);
  }
  KDN_RETURN_OK;
}
