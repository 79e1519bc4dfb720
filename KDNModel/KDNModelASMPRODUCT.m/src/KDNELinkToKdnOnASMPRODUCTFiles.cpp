// The CATIA-file side of the product's link to PDM: the PDM object of the
// product's CATIA file, the file relation of an instance, the part-number
// and version check, and the CATIA file tree nodes below a part tree node.

#include "KDNDebugUtil.h"
#include "KDNELinkToKdnOnASMPRODUCT.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNIPsnNode.h"
#include "KDNIRepNode.h"
#include "KDNInfoUtil.h"
#include "KDNLoadManager.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNRepTreeUtil.h"
#include "KDNSyncReason.h"
#include "KDNSyncWalkAnswers.h"
#include "KDNSyncWalkSwitches.h"
#include "KDNTraceUtil.h"

namespace {

// A node type whose product stands for a file of the CATIA structure. An
// empty type never matches an unset generic shape type.
bool IsStructureFileType(const CATUnicodeString& usNodeType) {
  // The answer steers the look-up in WorkOutCatiaFilePdmNodeExists: a structure file is normally
  // found by its part number, any other type is first tried by its file-object name.
  if (usNodeType == usCATPRODUCT || usNodeType == usCATPART || usNodeType == usCGR || usNodeType == usV4MODEL ||
      usNodeType == usRVQARCHIVE)
    return true;
  if (usNodeType == "") return false;
  return usNodeType == usGENERICSHAPE_1 || usNodeType == usGENERICSHAPE_2 || usNodeType == usGENERICSHAPE_3 ||
         usNodeType == usGENERICSHAPE_4 || usNodeType == usGENERICSHAPE_5;
}

}  // namespace

// Inside a run of kept look-ups the answer for a product whose father is no
// 2D CATProduct is the file half of the corresponding nodes the run keeps
// (KDNLoadManager::KeptCorrespondingNodes, which CorrespondingPdmNodesExist
// keeps from this same answer), in the grouping walk as outside it: the
// walk's states then take what the collection of the same run worked out.
// The answer for a child of a 2D CATProduct is kept only while the walk
// builds its states (KDNSyncWalkAnswers). The output is written as the answer
// worked out writes it: only when the node exists.
HRESULT KDNELinkToKdnOnASMPRODUCT::CatiaFilePdmNodeExists(CATBoolean* pbExists, KDNIPdmNode_var* pspIPdmNode,
                                                          CATBoolean bFatherIs2DCatProduct) {
  KDN_CHECK_ASSERT(pbExists != NULL);
  *pbExists = FALSE;
  if (!bFatherIs2DCatProduct) {
    // Outside a run nothing is kept, so each call works the answer out afresh.
    if (!g_KDNLoadManager.KeepsLookUps()) return WorkOutCatiaFilePdmNodeExists(pbExists, pspIPdmNode, FALSE);
    const CATBaseUnknown_var spThis(GetImpl());
    // The switches are part of what an answer is kept under, next to the product, so an answer is
    // asked for and stored under the same switches.
    const unsigned int uiSwitches = CorrespondingLookUpSwitches();
    KDNLoadManager::CorrespondingNodes Nodes;
    // A node kept without its file-object handle is worked out again.
    if (!g_KDNLoadManager.KeptCorrespondingNodes(spThis, 1, uiSwitches, &Nodes) || (Nodes.bExists && !Nodes.spFirst)) {
      // Both counters are read before the work starts, so that KeepCorrespondingNodes is given the
      // state the answer was based on. Read afterwards, they would hide a change that happened
      // during the work.
      const unsigned long ulStateCount = KDNLoadManager::LookUpStateCount();
      const unsigned long ulLinksWithoutNode = KDNLoadManager::LinksWithoutNodeCount();
      // The result goes into locals first, so on failure the caller sees *pbExists still FALSE and
      // its node handle untouched.
      CATBoolean bFound = FALSE;
      KDNIPdmNode_var spIPdmNodeOnFile;
      // A failure is the answer's own, and is never kept.
      const HRESULT hr = WorkOutCatiaFilePdmNodeExists(&bFound, &spIPdmNodeOnFile, FALSE);
      if (FAILED(hr)) return hr;
      // Nodes may still hold the kept entry that had no handle, so it is emptied before the new
      // answer goes in.
      Nodes = KDNLoadManager::CorrespondingNodes();
      if (bFound) {
        Nodes.bExists = 1;
        Nodes.spFirst = KDNIPdmObjNode_var(spIPdmNodeOnFile);
      }
      // Absence is worth keeping too. A node that exists but gives no file-object handle is not
      // kept, since the test above would reject the entry at the next call anyway.
      if (!Nodes.bExists || !!Nodes.spFirst)
        g_KDNLoadManager.KeepCorrespondingNodes(spThis, 1, uiSwitches, ulStateCount, ulLinksWithoutNode, Nodes);
      if (!bFound) KDN_RETURN_OK;
      *pbExists = TRUE;
      // The caller gets the node just worked out and not Nodes.spFirst, which can be null here
      // although the node exists.
      if (pspIPdmNode) {
        *pspIPdmNode = spIPdmNodeOnFile;
        KDN_CHECK_VAR(*pspIPdmNode);
      }
      KDN_RETURN_OK;
    }
    if (!Nodes.bExists) KDN_RETURN_OK;
    *pbExists = TRUE;
    if (pspIPdmNode) {
      *pspIPdmNode = Nodes.spFirst;
      KDN_CHECK_VAR(*pspIPdmNode);
    }
    KDN_RETURN_OK;
  }
  // Taken before the work for the same reason as the counters above: Keep has to receive the state
  // from which the answer was worked out.
  const KDNSyncWalkAnswers::Stamp Before = KDNSyncWalkAnswers::Now();
  // A zero ulWalk means that no walk is building its states, so the answer is worked out and not
  // kept.
  if (!Before.ulWalk) return WorkOutCatiaFilePdmNodeExists(pbExists, pspIPdmNode, TRUE);
  const CATBaseUnknown* pProduct = GetImpl();
  // The question is part of the key. The answer for a 2D father can differ from the normal one for
  // the same product, because both the order of look-ups and the link info change with the father.
  const KDNSyncWalkAnswers::Question eQuestion = KDNSyncWalkAnswers::kCatiaFileNodeFather2D;
  KDNSyncWalkAnswers::Answer Kept;
  if (!KDNSyncWalkAnswers::Kept(pProduct, eQuestion, &Kept)) {
    KDNIPdmNode_var spIPdmNodeOnFile;
    // A failure is the answer's own, and is never kept.
    const HRESULT hr = WorkOutCatiaFilePdmNodeExists(&Kept.bExists, &spIPdmNodeOnFile, TRUE);
    if (FAILED(hr)) return hr;
    if (Kept.bExists) Kept.spFirst = spIPdmNodeOnFile;
    // Both answers are kept, so a product without a PDM file is not searched for again by the same
    // question.
    KDNSyncWalkAnswers::Keep(pProduct, eQuestion, Before, Kept);
  }
  if (!Kept.bExists) KDN_RETURN_OK;
  *pbExists = TRUE;
  if (pspIPdmNode) {
    *pspIPdmNode = Kept.spFirst;
    KDN_CHECK_VAR(*pspIPdmNode);
  }
  KDN_RETURN_OK;
}

// Tries up to three keys in turn: the PDM file-object name, the reference's file name, the part
// number. The first hit ends the search. A look-up that fails or finds nothing leaves *pbExists
// FALSE and still returns success; a failure code means that the product itself could not be
// asked.
HRESULT KDNELinkToKdnOnASMPRODUCT::WorkOutCatiaFilePdmNodeExists(CATBoolean* pbExists, KDNIPdmNode_var* pspIPdmNode,
                                                                 CATBoolean bFatherIs2DCatProduct) {
  KDN_DEBUG_SCOPE("KDNELinkToKdnOnASMPRODUCT::CatiaFilePdmNodeExists");
  KDN_CHECK_ASSERT(pbExists != NULL);
  *pbExists = FALSE;

  KDNIPsnNode_var spIPsnNodeOnThis(GetImpl());
  KDN_CHECK_VAR(spIPsnNodeOnThis);
  CATUnicodeString usNodeType;
  HRESULT hr = spIPsnNodeOnThis->GetPsnNodeType(&usNodeType, NULL, NULL, NULL);
  KDN_CHECK_HR(hr, "spIPsnNodeOnThis->GetPsnNodeType");
  // A broken link has no file; an embedded component has none of its own
  // either. Neither is asked further, so that a look-up reports nothing to
  // the user (callers ask many times per action).
  if (usNodeType == usBROKENLINK || usNodeType == usEMBCOMP) KDN_RETURN_OK;

  const KDNIPdmUpdCtx_var spNoUpdCtx;
  // A CATPart under an ordinary father skips this block and goes straight to its part number. The
  // same CATPart under a 2D CATProduct is tried by name first and comes to the part number only if
  // that finds nothing.
  if (!IsStructureFileType(usNodeType) || bFatherIs2DCatProduct) {
    // By the PDM file-object name of the document.
    CATUnicodeString usPdmFileObjInfo;
    hr = spIPsnNodeOnThis->GetPdmFileObjInfo(&usPdmFileObjInfo);
    KDN_CHECK_HR(hr, "spIPsnNodeOnThis->GetPdmFileObjInfo");
    KDNIPdmNode_var spIPdmNodeOnFile;
    hr = g_KDNLoadManager.GetPdmFileForPdmObjName(spNoUpdCtx, usPdmFileObjInfo, &spIPdmNodeOnFile, FALSE,
                                                  LINK_INFO_DEFAULT);
    // A failed look-up counts as not found. The handle is cleared so that the tests below can rely
    // on it alone.
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      spIPdmNodeOnFile = NULL_var;
    }
    if (!spIPdmNodeOnFile && KDNSyncWalkSwitches::IndependentNativeFileName()) {
      // By the reference's own file name.
      CATIProduct_var spIProductOnThis(GetImpl());
      KDN_CHECK_VAR(spIProductOnThis);
      CATUnicodeString usFileName, usFileType2;
      hr = KDNFileUtil::GetReferenceFileName(spIProductOnThis, &usFileName, &usFileType2);
      KDN_CHECK_HR_TRACE(hr, "KDNFileUtil::GetReferenceFileName");
      KDN_TRACE("usFileName:'", usFileName, "', usFileType2:'", usFileType2, "'");
      if (SUCCEEDED(hr) && usFileName != "") {
        hr = g_KDNLoadManager.GetPdmFileForFileName(spNoUpdCtx, usFileName, &spIPdmNodeOnFile, LINK_INFO_DEFAULT);
        if (FAILED(hr)) {
          KDNErrorUtil::ForgetError(hr);
          spIPdmNodeOnFile = NULL_var;
        }
      }
    }
    if (!!spIPdmNodeOnFile) {
      *pbExists = TRUE;
      if (pspIPdmNode) {
        *pspIPdmNode = spIPdmNodeOnFile;
        KDN_CHECK_VAR(*pspIPdmNode);
      }
      KDN_RETURN_OK;
    }
  }

  // By the part number. A product that is to be duplicated never gets the
  // PDM file of its original.
  CATBoolean bSyncIsNecessary = FALSE;
  unsigned int uiSyncReasons = 0;
  KDN_CHECK_HR(spIPsnNodeOnThis->GetUpdateStatus(NULL, &bSyncIsNecessary, &uiSyncReasons),
               "spIPsnNodeOnThis->GetUpdateStatus");
  if (bSyncIsNecessary) {
    KDN_TRACE_LINE("KDNELinkToKdnOnASMPRODUCT::CatiaFilePdmNodeExists -> ", "sync is necessary -> '",
                   KDNTraceUtil::GetSyncReasonString(uiSyncReasons), "'");
    // uiSyncReasons is a set of bits, so the duplicate reason counts even when others are set with
    // it. Any other reason for a sync does not stop the look-up.
    if (uiSyncReasons & KDN_SYNC_REASON_DUPLICATE) {
      KDN_TRACE_LINE("KDNELinkToKdnOnASMPRODUCT::CatiaFilePdmNodeExists -> ",
                     "node needs to be duplicated, not returning PDM node");
      KDN_RETURN_OK;
    }
  }
  // A part number for the link that cannot be had leaves nothing to look up;
  // an empty one is looked up like any other (with independent native file
  // names the registry reads the product itself).
  CATUnicodeString usPartNumber;
  // FALSE means that the document is never loaded just to answer this question; the number may
  // then be a remembered one or come from the file name.
  hr = GetCatiaPartNumberForLink(&usPartNumber, FALSE, NULL);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    KDN_RETURN_OK;
  }
  // A multishape node is looked up by the part number in its "OP" attribute. A node numbered
  // "P-1_2" whose attribute says "P-1" searches for "P-1"; without the attribute it keeps its own
  // number.
  if (spIPsnNodeOnThis->IsMultishapeNode("")) {
    CATUnicodeString usOrigPartNumber;
    hr = spIPsnNodeOnThis->GetMultishapeAttr("OP", &usOrigPartNumber, FALSE);
    if (FAILED(hr) || usOrigPartNumber == "") {
      KDNErrorUtil::ForgetError(hr);
      usOrigPartNumber = "";
      KDN_TRACE_LINE("KDNELinkToKdnOnASMPRODUCT::CatiaFilePdmNodeExists -> ", "multishape node: no original part number");
    }
    KDN_TRACE_LINE("KDNELinkToKdnOnASMPRODUCT::CatiaFilePdmNodeExists -> multishape node ",
                   KDNTraceUtil::GetNodeString(CATBaseUnknown_var(GetImpl())), ": '", usPartNumber, "' -> '",
                   usOrigPartNumber, "'");
    if (usOrigPartNumber != "") usPartNumber = usOrigPartNumber;
  }
  const KDNSpecialLinkInfo LinkInfo = bFatherIs2DCatProduct ? LINK_INFO_FATHER_IS_2D_CATPRODUCT : LINK_INFO_DEFAULT;
  KDNIPdmNode_var spIPdmNodeOnFile;
  // With independent native file names the registry is asked with the product and usPartNumber is
  // not used. The number, and its multishape replacement, count only in the other branch.
  if (KDNSyncWalkSwitches::IndependentNativeFileName()) {
    CATIProduct_var spIProductOnThis(GetImpl());
    KDN_CHECK_VAR(spIProductOnThis);
    hr = g_KDNLoadManager.GetPdmFile(spNoUpdCtx, spIProductOnThis, &spIPdmNodeOnFile, LinkInfo);
  } else {
    // Without a registered link the look-up finds nothing: no error is built
    // for an answer that only reports absence.
    if (!g_KDNLoadManager.HasPdmFileLinkForPartNumber(usPartNumber)) KDN_RETURN_OK;
    hr = g_KDNLoadManager.GetPdmFileForPartNumber(spNoUpdCtx, usPartNumber, &spIPdmNodeOnFile, LinkInfo);
  }
  // Only a node that is also an object node is accepted here; any other result counts as absent.
  const KDNIPdmObjNode_var spIPdmObjNodeOnFile(spIPdmNodeOnFile);
  if (FAILED(hr) || !spIPdmObjNodeOnFile) {
    KDNErrorUtil::ForgetError(hr);
    KDN_RETURN_OK;
  }
  *pbExists = TRUE;
  if (pspIPdmNode) {
    *pspIPdmNode = spIPdmObjNodeOnFile;
    KDN_CHECK_VAR(*pspIPdmNode);
  }
  KDN_RETURN_OK;
}

// While the grouping walk builds its states the answer is kept for the
// product (KDNSyncWalkAnswers); the outputs are written as the answer worked
// out writes them: the node only when it exists, the flag always.
HRESULT KDNELinkToKdnOnASMPRODUCT::FileStrucPdmNodeExists(CATBoolean* pbExists, KDNIPdmNode_var* pspIPdmNode,
                                                          CATBoolean* pbNameOrVersionDiffers) {
  // Shares the kept answer with FileStrucNodes and merely leaves out the matched child.
  return FileStrucNodes(pbExists, pspIPdmNode, pbNameOrVersionDiffers, nullptr);
}

HRESULT KDNELinkToKdnOnASMPRODUCT::FileStrucNodes(CATBoolean* pbExists, KDNIPdmNode_var* pspIPdmNode,
                                                  CATBoolean* pbNameOrVersionDiffers,
                                                  KDNIPdmObjNode_var* pspMatchedChild) {
  KDN_CHECK_ASSERT(pbExists != NULL);
  *pbExists = FALSE;
  // The flag and the matched child are reset at once, but *pspIPdmNode is not: without a node the
  // caller's handle keeps its old value, so *pbExists has to be read first.
  if (pbNameOrVersionDiffers) *pbNameOrVersionDiffers = FALSE;
  if (pspMatchedChild) *pspMatchedChild = NULL_var;
  const KDNSyncWalkAnswers::Stamp Before = KDNSyncWalkAnswers::Now();
  if (!Before.ulWalk)
    return WorkOutFileStrucPdmNodeExists(pbExists, pspIPdmNode, pbNameOrVersionDiffers, pspMatchedChild);
  const CATBaseUnknown* pProduct = GetImpl();
  KDNSyncWalkAnswers::Answer Kept;
  if (!KDNSyncWalkAnswers::Kept(pProduct, KDNSyncWalkAnswers::kFileStrucNode, &Kept)) {
    // All outputs are worked out even if this caller wants only some of them. The kept answer can
    // then serve a later caller that asks for the others.
    KDNIPdmNode_var spIPdmNode;
    KDNIPdmObjNode_var spMatchedChild;
    // A failure is the answer's own, and is never kept.
    const HRESULT hr = WorkOutFileStrucPdmNodeExists(&Kept.bExists, &spIPdmNode, &Kept.bSecond, &spMatchedChild);
    if (FAILED(hr)) return hr;
    Kept.spFirst = spIPdmNode;
    Kept.spSecond = spMatchedChild;
    KDNSyncWalkAnswers::Keep(pProduct, KDNSyncWalkAnswers::kFileStrucNode, Before, Kept);
  }
  *pbExists = Kept.bExists;
  if (pbNameOrVersionDiffers) *pbNameOrVersionDiffers = Kept.bSecond;
  if (pspIPdmNode && !!Kept.spFirst) *pspIPdmNode = Kept.spFirst;
  if (pspMatchedChild && !!Kept.spSecond) *pspMatchedChild = Kept.spSecond;
  // An answer that says the node exists has to bring the node with it, whether it was kept or has
  // just been worked out.
  if (*pbExists && pspIPdmNode) KDN_CHECK_VAR(*pspIPdmNode);
  KDN_RETURN_OK;
}

// A reference product is matched with the PDM object of its file, an instance with the PDM
// relation between its father's file and its own. CheckNameAndVersion then compares what was found
// with the product. If that check fails, the node counts as not existing and the call still
// succeeds.
HRESULT KDNELinkToKdnOnASMPRODUCT::WorkOutFileStrucPdmNodeExists(CATBoolean* pbExists, KDNIPdmNode_var* pspIPdmNode,
                                                                 CATBoolean* pbNameOrVersionDiffers,
                                                                 KDNIPdmObjNode_var* pspMatchedChild) {
  KDN_DEBUG_SCOPE("KDNELinkToKdnOnASMPRODUCT::FileStrucPdmNodeExists");
  KDN_CHECK_ASSERT(pbExists != NULL);
  *pbExists = FALSE;
  if (pbNameOrVersionDiffers) *pbNameOrVersionDiffers = FALSE;
  if (pspMatchedChild) *pspMatchedChild = NULL_var;

  CATIProduct_var spIProductOnThis(GetImpl());
  KDN_CHECK_VAR(spIProductOnThis);
  KDNIPdmRelNode_var spIPdmRelNode;
  KDNIPdmObjNode_var spIPdmObjNodeOnFile;
  HRESULT hr = S_OK;
  if (spIProductOnThis->IsReference() == S_OK) {
    CATBoolean bFileExists = FALSE;
    KDNIPdmNode_var spIPdmNodeOnFile;
    // Goes through the keeping method and not straight to the work, so within a run of kept
    // look-ups the file is searched for only once.
    hr = CatiaFilePdmNodeExists(&bFileExists, &spIPdmNodeOnFile, FALSE);
    KDN_CHECK_HR(hr, "CatiaFilePdmNodeExists");
    if (bFileExists) {
      spIPdmObjNodeOnFile = spIPdmNodeOnFile;
      // A node that is no object node cannot be checked for name and version, so it is reported as
      // not existing.
      if (!spIPdmObjNodeOnFile) KDN_RETURN_OK;
      *pbExists = TRUE;
    }
  } else {
    KDNIPsnNode_var spIPsnNodeOnThis(GetImpl());
    KDN_CHECK_VAR(spIPsnNodeOnThis);
    CATUnicodeString usParentPartNumber, usRegisteredName, usPlainName;
    unsigned char bTryPlainName = FALSE;
    // An instance is identified by its father's part number together with its name. If either is
    // missing no relation can be looked up, which is reported as absence and not as an error.
    hr = KDNPsnTreeUtil::GetInstanceAttributes(spIProductOnThis, &usParentPartNumber, &usRegisteredName, &usPlainName,
                                               &bTryPlainName);
    if (FAILED(hr) || usParentPartNumber == "" || usRegisteredName == "") {
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE_LINE("KDNELinkToKdnOnASMPRODUCT::FileStrucPdmNodeExists -> did not find instance attributes");
      KDN_RETURN_OK;
    }
    // Only a registered link is looked up: an instance without one is the
    // common answer (a product not in PDM) and builds no error.
    spIPdmRelNode = PdmRelationForInstance(usParentPartNumber, usRegisteredName, true);
    // The registered name has precedence. The plain name is a second attempt, made only when
    // GetInstanceAttributes allows it and the name is not empty.
    if (!spIPdmRelNode && bTryPlainName && !usPlainName.IsNull())
      spIPdmRelNode = PdmRelationForInstance(usParentPartNumber, usPlainName, true);
    if (!spIPdmRelNode) KDN_RETURN_OK;
    *pbExists = TRUE;
  }

  CATBoolean bIsEqual = FALSE;
  KDNIPdmObjNode_var spMatchedChild;
  // At most one of the two handles is set here: the relation for an instance, the file object for
  // a reference. Both are null for a reference without a PDM file, and then neither check runs.
  if (!!spIPdmRelNode) {
    hr = CheckNameAndVersion(spIProductOnThis, spIPdmRelNode, &bIsEqual, &spMatchedChild);
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE_LINE("KDNELinkToKdnOnASMPRODUCT::FileStrucPdmNodeExists -> CheckNameAndVersion (1) FAILED");
      KDN_TRACE_LINE("\t-> file node counts as not existing !");
      *pbExists = FALSE;
      KDN_RETURN_OK;
    }
  } else if (!!spIPdmObjNodeOnFile) {
    hr = CheckNameAndVersion(spIProductOnThis, spIPdmObjNodeOnFile, &bIsEqual);
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE_LINE("KDNELinkToKdnOnASMPRODUCT::FileStrucPdmNodeExists -> CheckNameAndVersion (2) FAILED");
      KDN_TRACE_LINE("\t-> file node counts as not existing !");
      *pbExists = FALSE;
      KDN_RETURN_OK;
    }
  }
  // bIsEqual starts as FALSE, so a reference without a PDM file also gets the flag set. The flag
  // says something about a PDM node only when *pbExists is TRUE.
  if (!bIsEqual && pbNameOrVersionDiffers) *pbNameOrVersionDiffers = TRUE;
  // Only the relation check fills spMatchedChild; for a reference it stays null.
  if (pspMatchedChild && *pbExists) *pspMatchedChild = spMatchedChild;
  // The kind of node depends on the product: an instance yields the relation node, a reference the
  // file object node. Callers have to ask the node for the interface they need.
  if (pspIPdmNode) {
    if (!!spIPdmRelNode)
      *pspIPdmNode = spIPdmRelNode;
    else if (!!spIPdmObjNodeOnFile)
      *pspIPdmNode = spIPdmObjNodeOnFile;
    if (*pbExists) KDN_CHECK_VAR(*pspIPdmNode);
  }
  KDN_RETURN_OK;
}

// Starts from equal and turns to FALSE on just two findings: a different part number or a
// different version. Whatever cannot be read or found counts as equal. pbPartNumbersMatch tells a
// comparison that took place and matched from one that had nothing to compare.
HRESULT KDNELinkToKdnOnASMPRODUCT::CheckNameAndVersion(const CATIProduct_var& spIProduct,
                                                       const KDNIPdmObjNode_var& spIPdmObjNodeOnFile,
                                                       CATBoolean* pbIsEqual, CATBoolean* pbPartNumbersMatch) {
  KDN_DEBUG_SCOPE("KDNELinkToKdnOnASMPRODUCT::CheckNameAndVersion");
  KDN_CHECK_VAR(spIProduct);
  KDN_CHECK_VAR(spIPdmObjNodeOnFile);
  KDN_CHECK_ASSERT(pbIsEqual != NULL);
  *pbIsEqual = TRUE;
  if (pbPartNumbersMatch) *pbPartNumbersMatch = FALSE;

  CATUnicodeString usPartNumber;
  if (spIProduct->IsReference() == S_OK) {
    usPartNumber = spIProduct->GetPartNumber();
  } else {
    // A CATPart or CATProduct instance: the part number of its reference
    // (none while the reference is not loaded); any other instance: its own.
    KDNIPsnNode_var spPsnNodeOnProduct(spIProduct);
    KDN_CHECK_VAR(spPsnNodeOnProduct);
    CATUnicodeString usNodeType;
    HRESULT hrNodeType = spPsnNodeOnProduct->GetPsnNodeType(&usNodeType, NULL, NULL, NULL);
    // With the type unknown, the product is treated as any other instance and its own part number
    // is used.
    if (FAILED(hrNodeType)) {
      KDN_CHECK_HR_TRACE(hrNodeType, "spPsnNodeOnProduct->GetPsnNodeType");
      KDNErrorUtil::ForgetError(hrNodeType);
      usNodeType = "";
    }
    // CATUnicodeString::Compare answers 2 for equal strings, not 0 as strcmp does.
    if (usNodeType.Compare(usCATPART) == 2 || usNodeType.Compare(usCATPRODUCT) == 2) {
      CATIProduct_var spIProductOnReference = CATIProduct_var(spIProduct)->GetReferenceProduct();
      if (!!spIProductOnReference) usPartNumber = spIProductOnReference->GetPartNumber();
    } else {
      usPartNumber = spIProduct->GetPartNumber();
    }
  }
  // This is also the way out for a CATPart or CATProduct instance whose reference is not loaded:
  // it counts as equal, with pbPartNumbersMatch left FALSE.
  if (usPartNumber == "") KDN_RETURN_OK;

  const KDNIPdmNode_var spIPdmNodeOnFile(spIPdmObjNodeOnFile);
  KDN_CHECK_VAR(spIPdmNodeOnFile);
  CATUnicodeString usPdmPartNumber;
  HRESULT hr = KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmNodeOnFile, &usPdmPartNumber, FALSE, TRUE);
  if (FAILED(hr) || usPdmPartNumber == "") {
    KDNErrorUtil::ForgetError(hr);
    KDN_RETURN_OK;
  }
  // With "A-200" in the product and "A-100" in PDM the answer is already settled, so the versions
  // are not read.
  if (usPdmPartNumber != usPartNumber) {
    *pbIsEqual = FALSE;
    KDN_RETURN_OK;
  }
  // Set before the versions are looked at, so it stays TRUE if they differ or cannot be read.
  if (pbPartNumbersMatch) *pbPartNumbersMatch = TRUE;

  // Same part number: the version decides.
  CATUnicodeString usVersion;
  hr = KDNInfoUtil::GetKdnVersion(spIPdmNodeOnFile, &usVersion);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("'", KDNTraceUtil::GetNodeString(spIPdmNodeOnFile), "': KDNInfoUtil::GetKdnVersion (1) !");
    hr = KDNTraceUtil::PrintKdnInfoAttributes(spIPdmNodeOnFile);
    KDN_CHECK_HR_TRACE(hr, "KDNTraceUtil::PrintKdnInfoAttributes");
    KDN_RETURN_OK;
  }
  KDNIPdmNode_var spIPdmNodeRegistered;
  // The node passed in can be another version than the one registered for this part number, for
  // example when a relation still points to version "A" while "B" is registered. Comparing the two
  // versions brings that out.
  hr = g_KDNLoadManager.GetPdmFileForPartNumber(KDNIPdmUpdCtx_var(), usPartNumber, &spIPdmNodeRegistered,
                                                LINK_INFO_DEFAULT);
  if (FAILED(hr) || !spIPdmNodeRegistered) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("'", usPartNumber, "' -> g_KDNLoadManager.GetPdmFileForPartNumber !");
    KDN_RETURN_OK;
  }
  // Mostly the registered node is this very node: its version is the one
  // just read.
  if (spIPdmNodeRegistered == spIPdmNodeOnFile) KDN_RETURN_OK;
  // Reached only when two different nodes carry the same part number. Since the strings are
  // compared as text, "1" and "01" would count as different versions.
  CATUnicodeString usRegisteredVersion;
  hr = KDNInfoUtil::GetKdnVersion(spIPdmNodeRegistered, &usRegisteredVersion);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("'", KDNTraceUtil::GetNodeString(spIPdmNodeRegistered), "': KDNInfoUtil::GetKdnVersion (2) !");
    hr = KDNTraceUtil::PrintKdnInfoAttributes(spIPdmNodeRegistered);
    KDN_CHECK_HR_TRACE(hr, "KDNTraceUtil::PrintKdnInfoAttributes");
    KDN_RETURN_OK;
  }
  // The version strings as the server sent them, compared exactly.
  if (usVersion != usRegisteredVersion) {
    KDN_TRACE("'", usVersion, "' / '", usRegisteredVersion, "'");
    *pbIsEqual = FALSE;
  }
  KDN_RETURN_OK;
}

// Follows the relation to its right object, the child's file, and leaves the comparison to the
// other overload. The child is handed out only if the part numbers were compared and match.
HRESULT KDNELinkToKdnOnASMPRODUCT::CheckNameAndVersion(const CATIProduct_var& spIProduct,
                                                       const KDNIPdmRelNode_var& spIPdmRelNodeOnFileToFileRelation,
                                                       CATBoolean* pbIsEqual, KDNIPdmObjNode_var* pspMatchedChild) {
  KDN_DEBUG_SCOPE("KDNELinkToKdnOnASMPRODUCT::CheckNameAndVersion");
  KDN_CHECK_VAR(spIProduct);
  KDN_CHECK_VAR(spIPdmRelNodeOnFileToFileRelation);
  KDN_CHECK_ASSERT(pbIsEqual != NULL);
  *pbIsEqual = TRUE;
  if (pspMatchedChild) *pspMatchedChild = NULL_var;
  // Without a part number there is nothing to compare, so the product counts as equal and the
  // relation is not followed.
  if (spIProduct->GetPartNumber() == "") KDN_RETURN_OK;
  KDNIPdmObjNode_var spIPdmObjNodeOnRight;
  HRESULT hr = spIPdmRelNodeOnFileToFileRelation->GetRightObject(&spIPdmObjNodeOnRight);
  KDN_CHECK_HR(hr, "spIPdmRelNodeOnFileToFileRelation->GetRightObject");
  CATBoolean bPartNumbersMatch = FALSE;
  hr = CheckNameAndVersion(spIProduct, spIPdmObjNodeOnRight, pbIsEqual, &bPartNumbersMatch);
  KDN_CHECK_HR(hr, "CheckNameAndVersion");
  // A version difference does not hold the child back: *pbIsEqual can be FALSE while the child is
  // set.
  if (pspMatchedChild && bPartNumbersMatch) *pspMatchedChild = spIPdmObjNodeOnRight;
  KDN_RETURN_OK;
}

// Tells whether only the part number has changed while the file kept its name. With "A-100" set at
// load, "B-200" in the product and node type CATPart, the answer is TRUE if the PDM file has part
// number "B-200" and file name "A-100.CATPart". GetCatiaPartNumberForLink then does not treat the
// difference from the load as a change.
HRESULT KDNELinkToKdnOnASMPRODUCT::CheckForIndependentNativeFileNameChange(
    CATBoolean* pbChangeBecauseOfIndependentNativeFileName) {
  KDN_DEBUG_SCOPE("KDNELinkToKdnOnASMPRODUCT::CheckForIndependentNativeFileNameChange");
  KDN_CHECK_ASSERT(pbChangeBecauseOfIndependentNativeFileName != NULL);
  *pbChangeBecauseOfIndependentNativeFileName = FALSE;

  KDNIPsnNode_var spIPsnNodeOnThis(GetImpl());
  KDN_CHECK_VAR(spIPsnNodeOnThis);
  CATUnicodeString usNodeType;
  HRESULT hr = spIPsnNodeOnThis->GetPsnNodeType(&usNodeType, NULL, NULL, NULL);
  KDN_CHECK_HR(hr, "spIPsnNodeOnThis->GetPsnNodeType");
  // The file name is rebuilt from the number set at load, with the node type as its extension. It
  // has to equal the name in PDM exactly.
  const CATUnicodeString usStringToCompareWithPdmFileName = m_usCatiaPartNumberSetAtLoad + "." + usNodeType;
  KDN_TRACE("m_usCatiaPartNumberFromPsn:'", m_usCatiaPartNumberFromPsn, "', m_usCatiaPartNumberSetAtLoad:'",
            m_usCatiaPartNumberSetAtLoad, "', usStringToCompareWithPdmFileName:'", usStringToCompareWithPdmFileName,
            "'");

  CATIProduct_var spIProductOnThis(GetImpl());
  KDN_CHECK_VAR(spIProductOnThis);
  KDNIPdmNode_var spIPdmNodeOnFile;
  // Searched for by product and not by part number, since the part number is the very thing in
  // question.
  hr = g_KDNLoadManager.GetPdmFile(KDNIPdmUpdCtx_var(), spIProductOnThis, &spIPdmNodeOnFile, LINK_INFO_DEFAULT);
  // Without a PDM file there is no name to compare, so the answer stays FALSE and the call
  // succeeds.
  if (FAILED(hr) || !spIPdmNodeOnFile) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("no PDM file, returning.");
    KDN_RETURN_OK;
  }
  CATUnicodeString usPdmNodePartNumber, usPdmNodeFileName;
  // Unlike a missing PDM file, an unreadable part number or file name is an error here.
  // GetCatiaPartNumberForLink traces it and goes on as if the answer were FALSE.
  hr = KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmNodeOnFile, &usPdmNodePartNumber, FALSE, TRUE);
  KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaPartNumberFromPdm");
  hr = KDNInfoUtil::GetCatiaFileNameFromPdm(spIPdmNodeOnFile, &usPdmNodeFileName, TRUE);
  KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaFileNameFromPdm");
  KDN_TRACE("usPdmNodePartNumber:'", usPdmNodePartNumber, "', usPdmNodeFileName:'", usPdmNodeFileName, "'");
  // Both halves are needed: the part number shows that PDM already knows the new number, the file
  // name that the file still goes by the old one.
  if (m_usCatiaPartNumberFromPsn == usPdmNodePartNumber && usStringToCompareWithPdmFileName == usPdmNodeFileName) {
    KDN_TRACE("the strings match, changing return value to TRUE");
    *pbChangeBecauseOfIndependentNativeFileName = TRUE;
  }
  KDN_RETURN_OK;
}

// Collects the nodes in the part's own part of the tree that stand for the CATIA file of the given
// name. It accepts the part node itself or the relation node above it. If no file matches, the
// list is empty and the call succeeds.
HRESULT KDNELinkToKdnOnASMPRODUCT::GetRelatedCatiaFileNodes(const KDNIRepNode_var& spIRepNodeOnProdStrucNode,
                                                            const CATUnicodeString& usFileName,
                                                            CATListValCATBaseUnknown_var* pCatiaFileRepNodes) {
  KDN_DEBUG_SCOPE("KDNELinkToKdnOnASMPRODUCT::GetRelatedCatiaFileNodes");
  KDN_CHECK_VAR(spIRepNodeOnProdStrucNode);
  KDN_CHECK_ASSERT(pCatiaFileRepNodes != NULL);
  pCatiaFileRepNodes->RemoveAll();

  unsigned char bIsPartPartRelation = FALSE;
  HRESULT hr = KDNRepTreeUtil::RepresentsPdmPartPartRelationNode(spIRepNodeOnProdStrucNode, &bIsPartPartRelation);
  KDN_CHECK_HR(hr, "KDNRepTreeUtil::RepresentsPdmPartPartRelationNode");
  KDNIRepNode_var spIRepNodeOnPartNode;
  // A part-part relation node stands above the part it leads to, so the search moves down to that
  // one child. CATIA lists count from 1, hence the index.
  if (bIsPartPartRelation) {
    CATListValCATBaseUnknown_var ChildObjNodeList;
    hr = spIRepNodeOnProdStrucNode->GetDirectChildren(&ChildObjNodeList, FALSE);
    KDN_CHECK_HR(hr, "spIRepNodeOnProdStrucNode->GetDirectChildren");
    KDN_CHECK_ASSERT(ChildObjNodeList.Size() == 1);
    spIRepNodeOnPartNode = ChildObjNodeList[1];
  } else {
    spIRepNodeOnPartNode = spIRepNodeOnProdStrucNode;
  }
  KDN_CHECK_VAR(spIRepNodeOnPartNode);

  unsigned char bIsPart = FALSE;
  hr = KDNRepTreeUtil::RepresentsPdmPartNode(spIRepNodeOnPartNode, &bIsPart, NULL);
  KDN_CHECK_HR(hr, "KDNRepTreeUtil::RepresentsPdmPartNode");
  // A node of the wrong kind is a failure, so that a caller can tell it from a part that has no
  // such file.
  if (!bIsPart) {
    KDN_TRACE_LINE("KDNELinkToKdnOnASMPRODUCT::GetRelatedCatiaFileNodes -> '",
                   KDNTraceUtil::GetNodeString(spIRepNodeOnPartNode), "' is not a part node, returning !");
    KDN_RETURN_FAIL;
  }

  CATListValCATBaseUnknown_var DirectChildren;
  hr = spIRepNodeOnPartNode->GetDirectChildren(&DirectChildren, FALSE);
  KDN_CHECK_HR(hr, "spIRepNodeOnPartNode->GetDirectChildren");
  for (int i = 1; i <= DirectChildren.Size(); i++) {
    const KDNIRepNode_var spIRepNodeOnDirectChildNode(DirectChildren[i]);
    KDN_CHECK_VAR(spIRepNodeOnDirectChildNode);
    // The relation test is made on the direct children only. Skipping such a child leaves out its
    // whole subtree, so files that belong to a sub-part are not taken for files of this part.
    unsigned char bChildIsPartPartRelation = FALSE;
    hr = KDNRepTreeUtil::RepresentsPdmPartPartRelationNode(spIRepNodeOnDirectChildNode, &bChildIsPartPartRelation);
    KDN_CHECK_HR(hr, "KDNRepTreeUtil::RepresentsPdmPartPartRelationNode");
    // Sub-parts are never searched.
    if (bChildIsPartPartRelation) continue;
    CATListValCATBaseUnknown_var SubChildren;
    // Files may lie at any depth below a direct child, for instance under another file, so the
    // whole subtree is fetched and not just the next level.
    hr = spIRepNodeOnDirectChildNode->GetAllChildren(&SubChildren, FALSE);
    KDN_CHECK_HR(hr, "spIRepNodeOnDirectChildNode->GetAllChildren");
    for (int j = 1; j <= SubChildren.Size(); j++) {
      const KDNIRepNode_var spIRepNodeOnSubChildNode(SubChildren[j]);
      KDN_CHECK_VAR(spIRepNodeOnSubChildNode);
      unsigned char bIsCatiaFile = FALSE;
      CATUnicodeString usCatiaFileName;
      hr = KDNRepTreeUtil::RepresentsCatiaFileNode(spIRepNodeOnSubChildNode, &bIsCatiaFile, &usCatiaFileName);
      KDN_CHECK_HR(hr, "KDNRepTreeUtil::RepresentsCatiaFileNode");
      // The names have to match exactly. The search goes on after a hit, so the list can hold
      // several nodes for the same file name.
      if (bIsCatiaFile && usCatiaFileName == usFileName) pCatiaFileRepNodes->Append(spIRepNodeOnSubChildNode);
    }
  }
  KDN_RETURN_OK;
}
