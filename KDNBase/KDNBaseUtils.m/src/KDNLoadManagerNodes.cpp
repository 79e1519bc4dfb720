// The load registry and PDM nodes: registering loaded items, finding the
// nodes behind CATIA-side keys, following renames, and taking out or handing
// on the links of nodes that leave the session or are superseded.

#include <utility>

#include "CATDocument.h"
#include "CATSession.h"
#include "CATSessionServices.h"
#include "CATError.h"
#include "CATIProduct.h"
#include "KDNCatiaFileClass.h"
#include "KDNDebugUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNDocUtil.h"
#include "KDNHashTableCatBaseUnknownValue.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHashTableUtil.h"
#include "KDNHashTableStringValue.h"
#include "KDNILinkToKdn.h"
#include "KDNILoadCtx.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNIPsnNode.h"
#include "KDNIRepNode.h"
#include "KDNInfoUtil.h"
#include "KDNLoadManager.h"
#include "KDNMemoryUtil.h"
#include "KDNLoadManagerInternal.h"
#include "KDNNodesToRetrieve.h"
#include "KDNStringUtil.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmRelClass.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNTraceUtil.h"

namespace LMI = KDNLoadManagerInternal;

namespace {

// The key of a node (KDNINodeAttributes); a plain failure without one.
HRESULT LmNodeKey(const CATBaseUnknown_var& spNode, CATUnicodeString* pusKey) {
  // Building the handle asks the node for the interface, so the test below covers a node that does
  // not offer it. Such a node gives a plain E_FAIL, while a failing GetKey hands its own HRESULT
  // up to the caller.
  KDNINodeAttributes_var spINodeAttributes(spNode);
  if (!spINodeAttributes) return E_FAIL;
  return spINodeAttributes->GetKey(pusKey);
}

// The value of the node's string attribute that the schema names as key
// attribute; empty when any step fails.
CATUnicodeString LmKeyAttributeValue(const CATBaseUnknown_var& spNode) {
  CATUnicodeString usKeyAttr, usKey;
  const KDNINodeAttributes_var spINodeAttributes(spNode);
  // Each step runs only when the one before it succeeded, and a missing interface is turned into
  // E_FAIL, so a single branch handles every failure. The error is forgotten there because callers
  // such as AddPartPdmItem read an empty string as "nothing to register", not as an error.
  HRESULT hr = spINodeAttributes ? KDNSchemaUtil::GetKeyAttr(&usKeyAttr) : E_FAIL;
  if (SUCCEEDED(hr)) hr = spINodeAttributes->GetStringAttributeValue(usKeyAttr, &usKey, FALSE, FALSE);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    usKey = "";
  }
  return usKey;
}

// Checks the handle as well as the HRESULT, so a caller that gets past its own KDN_CHECK_HR can
// dereference the container without testing it again.
HRESULT LmGlobalContainer(KDNIPdmNodeCont_var* pspIPdmNodeCont) {
  KDN_DEBUG_SCOPE("KDNLoadManager::GetGlobalPdmNodeContainer");
  KDN_CHECK_HR(KDNGlobVarsUtil::GetGlobalPdmNodeContainer(pspIPdmNodeCont),
               "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
  KDN_CHECK_VAR(*pspIPdmNodeCont);
  KDN_RETURN_OK;
}

}  // namespace

// ---- from a stored key to a node ----------------------------------------------------------------

HRESULT KDNLoadManager::PdmNodeOfLink(CATHashTabKDNHashTableStringValue* pTable, const CATUnicodeString& usCatiaKey,
                                      unsigned char bCountMiss, unsigned char* pbLinkExists,
                                      unsigned char* pbNodeExists, KDNIPdmNode_var* pspIPdmNode) {
  // Goes in two steps: the table turns the CATIA-side key into a PDM key, then the global
  // container turns that key into a node. Neither a missing link nor a link without a node is a
  // failure here. Both return OK, and the caller tells them apart by the flags: 0/0 for no link,
  // 1/0 for a link whose node is not found, 1/1 for a node found.
  KDN_DEBUG_SCOPE("KDNLoadManager::PdmNodeOfLink");
  // All three outputs are optional and are reset before anything can return, so a miss or a
  // failing container leaves no value from an earlier call behind.
  if (pspIPdmNode) *pspIPdmNode = NULL_var;
  if (pbLinkExists) *pbLinkExists = 0;
  if (pbNodeExists) *pbNodeExists = 0;
  KDNHashTableValue* pFound = nullptr;
  // A failed search and an empty result are treated alike. The last error is cleaned because this
  // method reports the miss as OK, and an error left pending would contradict that.
  if (FAILED(KDNHashTableUtil::Find(usCatiaKey, pTable, &pFound, bCountMiss)) || !pFound) {
    CATError::CATCleanLastError();
    KDN_RETURN_OK;
  }
  if (pbLinkExists) *pbLinkExists = 1;
  // A caller that asks only whether the link exists is answered from the table alone. The
  // container is not touched, and a link without a node is not noted on this path.
  if (!pbNodeExists && !pspIPdmNode) KDN_RETURN_OK;
  // A copy: the container may call back into the registry.
  const CATUnicodeString usPdmKey = static_cast<KDNHashTableStringValue*>(pFound)->GetValue();
  KDNIPdmNodeCont_var spIPdmNodeCont;
  KDN_CHECK_HR(LmGlobalContainer(&spIPdmNodeCont), "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
  KDNIPdmNode_var spIPdmNode;
  CATBoolean bExists = FALSE;
  KDN_CHECK_HR(spIPdmNodeCont->GetPdmNodeByKey(usPdmKey, &spIPdmNode, &bExists), "spIPdmNodeCont->GetPdmNodeByKey");
  // The conditional applies to the whole "and": the flag is 1 only when the container reports the
  // node as existing and also delivers a handle.
  if (pbNodeExists) *pbNodeExists = bExists && !!spIPdmNode ? 1 : 0;
  if (pspIPdmNode && bExists) *pspIPdmNode = spIPdmNode;
  // Reached only after a link was found, so what is noted here is a registry entry whose PDM key
  // leads to no node, not an ordinary miss.
  if (!bExists || !spIPdmNode) NoteLinkWithoutNode();
  KDN_RETURN_OK;
}

// Looks in the table only. A result of 1 says that a PDM key is stored under the CATIA key, not
// that the node behind it is in the container; PdmNodeOfLink answers that second question.
unsigned char KDNLoadManager::LinkIsRegistered(CATHashTabKDNHashTableStringValue* pTable,
                                               const CATUnicodeString& usCatiaKey) {
  KDNHashTableValue* pFound = nullptr;
  if (FAILED(KDNHashTableUtil::Find(usCatiaKey, pTable, &pFound, 1)) || !pFound) {
    CATError::CATCleanLastError();
    return 0;
  }
  return 1;
}

unsigned char KDNLoadManager::HasPdmPartLinkForPartNumber(const CATUnicodeString& usPartNumber) {
  // An empty part number is answered with 0 before the table is searched, so it does not go
  // through the miss counting of the look-up.
  return usPartNumber.IsNull() ? 0 : LinkIsRegistered(&m_PartNumberToPdmPartHashTable, usPartNumber);
}

unsigned char KDNLoadManager::HasPdmRelationLinkForInstance(const CATUnicodeString& usParentPartNumber,
                                                            const CATUnicodeString& usChildInstanceName) {
  // Both halves of the key are needed. With either one empty the answer is 0, and no incomplete
  // key is built and searched for.
  if (usParentPartNumber.IsNull() || usChildInstanceName.IsNull()) return 0;
  return LinkIsRegistered(&m_InstanceInfoToPdmRelHashTable, LMI::InstanceKey(usParentPartNumber, usChildInstanceName));
}

// ---- finding PDM files --------------------------------------------------------------------------

HRESULT KDNLoadManager::CheckPdmObjNameToFileLink(const KDNIPdmUpdCtx_var& spIPdmUpdCtx,
                                                  const CATUnicodeString& usPdmObjName, unsigned char* pbLinkExists,
                                                  unsigned char* pbNodeExists, KDNIPdmNode_var* pspIPdmNodeOnFile,
                                                  KDNSpecialLinkInfo SpecialLinkInfo) {
  KDN_DEBUG_SCOPE("KDNLoadManager::CheckPdmObjNameToFileLink");
  KDN_CHECK_ASSERT(usPdmObjName != "");
  KDN_CHECK_ASSERT((SpecialLinkInfo == LINK_INFO_DEFAULT) || (SpecialLinkInfo == LINK_INFO_FATHER_IS_2D_CATPRODUCT));
  // A name being duplicated returns OK with an empty node, even if a link is registered. The two
  // flags are not written on this path, so a caller has to start them at 0.
  // GetPdmFileForPdmObjName does, and therefore treats the name as one without an entry and fails.
  if (!!spIPdmUpdCtx && spIPdmUpdCtx->GetIsBeingDuplicated(usPdmObjName)) {
    if (pspIPdmNodeOnFile) *pspIPdmNodeOnFile = NULL_var;
    KDN_TRACE("'", usPdmObjName, "' is being duplicated -> PDM file object should not be retrieved.");
    KDN_RETURN_OK;
  }
  // Files below a 2D CATProduct have a table of their own, so one PDM object name can lead to
  // different files depending on SpecialLinkInfo. The assertion above admits just these two
  // values, which is why a two-way choice is enough.
  CATHashTabKDNHashTableStringValue* pTable = SpecialLinkInfo == LINK_INFO_FATHER_IS_2D_CATPRODUCT
                                                  ? &m_PdmObjNameToPdmFileHashTable_2DCatProd
                                                  : &m_PdmObjNameToPdmFileHashTable;
  return PdmNodeOfLink(pTable, usPdmObjName, 1, pbLinkExists, pbNodeExists, pspIPdmNodeOnFile);
}

HRESULT KDNLoadManager::GetPdmFileForPdmObjName(const KDNIPdmUpdCtx_var& spIPdmUpdCtx,
                                                const CATUnicodeString& usPdmObjName,
                                                KDNIPdmNode_var* pspIPdmNodeOnFile, unsigned char bTrace,
                                                KDNSpecialLinkInfo SpecialLinkInfo) {
  KDN_DEBUG_SCOPE("KDNLoadManager::GetPdmFileForPdmObjName");
  KDN_CHECK_ASSERT(usPdmObjName != "");
  KDN_CHECK_ASSERT(pspIPdmNodeOnFile != NULL);
  *pspIPdmNodeOnFile = NULL_var;
  // The check below separates "no link" from "no node" through these flags and still returns OK.
  // This method turns both into a failure, so a caller that sees success has a usable node. The
  // zeros matter: for a name being duplicated the check leaves the flags as they are.
  unsigned char bLink = 0, bNode = 0;
  KDN_CHECK_HR(
      CheckPdmObjNameToFileLink(spIPdmUpdCtx, usPdmObjName, &bLink, &bNode, pspIPdmNodeOnFile, SpecialLinkInfo),
      "CheckPdmObjNameToFileLink");
  if (!bLink) {
    if (bTrace) KDN_TRACE("no entry for '", usPdmObjName, "'");
    KDN_RETURN_FAIL;
  }
  // The handle is tested as well as the flag and is emptied again on the way out, so a failure
  // here does not leave a node in the output.
  if (!bNode || !*pspIPdmNodeOnFile) {
    *pspIPdmNodeOnFile = NULL_var;
    if (bTrace) KDN_TRACE("no PDM node for '", usPdmObjName, "'");
    KDN_RETURN_FAIL;
  }
  KDN_RETURN_OK;
}

// One look-up of a file by file name or part number.
#define KDN_LM_FILE_LOOKUP(pTable, usKey)                                                                             \
  KDN_CHECK_ASSERT(usKey != "");                                                                                      \
  KDN_CHECK_ASSERT(pspIPdmNodeOnFile != NULL);                                                                        \
  KDN_CHECK_ASSERT((SpecialLinkInfo == LINK_INFO_DEFAULT) || (SpecialLinkInfo == LINK_INFO_FATHER_IS_2D_CATPRODUCT)); \
  *pspIPdmNodeOnFile = NULL_var;                                                                                      \
  if (!!spIPdmUpdCtx && spIPdmUpdCtx->GetIsBeingDuplicated(usKey)) {                                                  \
    KDN_TRACE("'", usKey, "' is being duplicated -> ", "PDM file object should not be retrieved.");                   \
    KDN_RETURN_OK;                                                                                                    \
  }                                                                                                                   \
  unsigned char bLink = 0, bNode = 0;                                                                                 \
  KDN_CHECK_HR(PdmNodeOfLink(pTable, usKey, 1, &bLink, &bNode, pspIPdmNodeOnFile), "PdmNodeOfLink");                  \
  if (!bLink) return KDN_SILENT_FIND_ERROR("KDNHashTableUtil::Find");                                                 \
  if (!bNode || !*pspIPdmNodeOnFile) {                                                                                \
    *pspIPdmNodeOnFile = NULL_var;                                                                                    \
    return KDN_SILENT_ASSERT_ERROR("bNodeExists");                                                                    \
  }                                                                                                                   \
  KDN_RETURN_OK

// Picks the table by the kind of father and leaves the rest to the shared look-up, which ends the
// method with its own return.
HRESULT KDNLoadManager::GetPdmFileForFileName(const KDNIPdmUpdCtx_var& spIPdmUpdCtx, const CATUnicodeString& usFileName,
                                              KDNIPdmNode_var* pspIPdmNodeOnFile, KDNSpecialLinkInfo SpecialLinkInfo) {
  KDN_DEBUG_SCOPE("KDNLoadManager::GetPdmFileForFileName");
  CATHashTabKDNHashTableStringValue* pTable = SpecialLinkInfo == LINK_INFO_FATHER_IS_2D_CATPRODUCT
                                                  ? &m_FileNameToPdmFileHashTable_2DCatProd
                                                  : &m_FileNameToPdmFileHashTable;
  // For a name being duplicated the look-up returns OK with an empty handle, unlike
  // GetPdmFileForPdmObjName, which fails in that case. A caller that passes an update context must
  // therefore test the handle as well as the HRESULT. A missing link and a missing node both come
  // back as silent errors.
  KDN_LM_FILE_LOOKUP(pTable, usFileName);
}

HRESULT KDNLoadManager::FileForPartNumber(const KDNIPdmUpdCtx_var& spIPdmUpdCtx, const CATUnicodeString& usPartNumber,
                                          KDNIPdmNode_var* pspIPdmNodeOnFile, KDNSpecialLinkInfo SpecialLinkInfo) {
  KDN_DEBUG_SCOPE("KDNLoadManager::GetPdmFileForPartNumber");
  // There is one part-number table for files, so SpecialLinkInfo is checked for a permitted value
  // but does not change where the search goes. The rule for duplicated keys is the same as for
  // file names: OK with an empty handle.
  KDN_LM_FILE_LOOKUP(&m_PartNumberToPdmFileHashTable, usPartNumber);
}

#undef KDN_LM_FILE_LOOKUP

// ---- finding PDM parts and relations ------------------------------------------------------------

HRESULT KDNLoadManager::CheckPdmObjNameToPartLink(const KDNIPdmUpdCtx_var& spIPdmUpdCtx,
                                                  const CATUnicodeString& usPdmObjName, unsigned char* pbLinkExists,
                                                  unsigned char* pbNodeExists, KDNIPdmNode_var* pspIPdmNodeOnPart) {
  KDN_DEBUG_SCOPE("KDNLoadManager::CheckPdmObjNameToPartLink");
  KDN_CHECK_ASSERT(usPdmObjName != "");
  KDN_TRACE("KDNLoadManager::CheckPdmObjNameToPartLink -> ", "usPdmObjName:'", usPdmObjName, "', spIPdmUpdCtx:'",
            KDNTraceUtil::GetString(spIPdmUpdCtx), "'");
  // Same rule as for files: OK, an empty node and untouched flags. GetPdmPartForPdmObjName starts
  // its flags at 0 and so fails for a name being duplicated.
  if (!!spIPdmUpdCtx && spIPdmUpdCtx->GetIsBeingDuplicated(usPdmObjName)) {
    if (pspIPdmNodeOnPart) *pspIPdmNodeOnPart = NULL_var;
    KDN_TRACE("KDNLoadManager::CheckPdmObjNameToPartLink -> ",
              "is being duplicated -> PDM part object should not be retrieved.");
    KDN_RETURN_OK;
  }
  return PdmNodeOfLink(&m_PdmObjNameToPdmPartHashTable, usPdmObjName, 1, pbLinkExists, pbNodeExists, pspIPdmNodeOnPart);
}

HRESULT KDNLoadManager::GetPdmPartForPdmObjName(const KDNIPdmUpdCtx_var& spIPdmUpdCtx,
                                                const CATUnicodeString& usPdmObjName,
                                                KDNIPdmNode_var* pspIPdmNodeOnPart, unsigned char bTrace) {
  KDN_DEBUG_SCOPE("KDNLoadManager::GetPdmPartForPdmObjName");
  KDN_CHECK_ASSERT(usPdmObjName != "");
  KDN_CHECK_ASSERT(pspIPdmNodeOnPart != NULL);
  *pspIPdmNodeOnPart = NULL_var;
  unsigned char bLink = 0, bNode = 0;
  KDN_CHECK_HR(CheckPdmObjNameToPartLink(spIPdmUpdCtx, usPdmObjName, &bLink, &bNode, pspIPdmNodeOnPart),
               "CheckPdmObjNameToPartLink");
  // bTrace affects the trace line only. The result is a failure either way, so callers that expect
  // misses can keep the trace quiet without losing the answer.
  if (!bLink) {
    if (bTrace) KDN_TRACE("KDNLoadManager::GetPdmPartForPdmObjName -> no entry for '", usPdmObjName, "'");
    KDN_RETURN_FAIL;
  }
  if (!bNode || !*pspIPdmNodeOnPart) {
    *pspIPdmNodeOnPart = NULL_var;
    if (bTrace) KDN_TRACE("KDNLoadManager::GetPdmPartForPdmObjName -> no PDM node for '", usPdmObjName, "'");
    KDN_RETURN_FAIL;
  }
  KDN_RETURN_OK;
}

// Takes no update context, so unlike the search by PDM object name it does not hold back a part
// that is being duplicated.
HRESULT KDNLoadManager::GetPdmPartForPartNumber(const CATUnicodeString& usPartNumber,
                                                KDNIPdmNode_var* pspIPdmNodeOnPart) {
  KDN_DEBUG_SCOPE("KDNLoadManager::GetPdmPartForPartNumber");
  KDN_CHECK_ASSERT(usPartNumber != "");
  KDN_CHECK_ASSERT(pspIPdmNodeOnPart != NULL);
  *pspIPdmNodeOnPart = NULL_var;
  unsigned char bLink = 0, bNode = 0;
  KDN_CHECK_HR(PdmNodeOfLink(&m_PartNumberToPdmPartHashTable, usPartNumber, 1, &bLink, &bNode, pspIPdmNodeOnPart),
               "PdmNodeOfLink");
  // The link test comes first because without a link the node flag says nothing: PdmNodeOfLink
  // leaves it at 0 in both cases. The two cases go out through different silent errors, one for
  // the search and one for the node.
  if (!bLink) return KDN_SILENT_FIND_ERROR("KDNHashTableUtil::Find");
  if (!bNode || !*pspIPdmNodeOnPart) {
    *pspIPdmNodeOnPart = NULL_var;
    return KDN_SILENT_ASSERT_ERROR("bNodeExists");
  }
  KDN_RETURN_OK;
}

HRESULT KDNLoadManager::GetPdmRelationForInstance(const CATUnicodeString& usInstanceInfo,
                                                  KDNIPdmRelNode_var* pspIPdmRelNodeOnStructureRelation) {
  KDN_DEBUG_SCOPE("KDNLoadManager::GetPdmRelationForInstance");
  KDN_CHECK_ASSERT(usInstanceInfo != "");
  KDN_CHECK_ASSERT(pspIPdmRelNodeOnStructureRelation != NULL);
  *pspIPdmRelNodeOnStructureRelation = NULL_var;
  // The relation is searched as a general node first and is asked for its relation interface
  // afterwards, which lets a link to a node of another kind be told apart from a missing one.
  unsigned char bLink = 0, bNode = 0;
  KDNIPdmNode_var spIPdmNode;
  KDN_CHECK_HR(RelationNodeOfLink(usInstanceInfo, &bLink, &bNode, &spIPdmNode), "PdmNodeOfLink");
  if (!bLink) return KDN_SILENT_FIND_ERROR("KDNHashTableUtil::Find");
  if (!bNode || !spIPdmNode) return KDN_SILENT_ASSERT_ERROR("bNodeExists");
  // The handle stays empty when the node found is not a relation. Its class, node string and PDM
  // key then go into the trace, since the HRESULT alone would not say which entry is wrong.
  KDNIPdmRelNode_var spIPdmRelNodeOnStructureRelation(spIPdmNode);
  if (!spIPdmRelNodeOnStructureRelation) {
    CATUnicodeString usClass;
    HRESULT hr = spIPdmNode->GetClassName(&usClass);
    KDN_CHECK_HR_TRACE_FORGET(hr, "spIPdmNode->GetClassName");
    KDN_TRACE("KDNLoadManager::GetPdmRelationForInstance -> '", KDNTraceUtil::GetNodeString(spIPdmNode), "' (class:'",
              usClass, "') is not a relation ! ('", usInstanceInfo, "' / '", spIPdmNode->GetPdmKey(), "')");
    // Unlike a missing link, a link to a node of the wrong kind is an
    // internal error the trace names.
    return KDNErrorUtil::NoInterfaceReturn("spIPdmRelNodeOnStructureRelation", __FILE__, __LINE__);
  }
  // A relation counts as usable only if both of its ends can be fetched. The objects themselves
  // are not used afterwards. This look-up therefore has a side effect: a relation with a missing
  // end is taken out of the PDM graph and the call fails.
  KDNIPdmObjNode_var spLeft, spRight;
  HRESULT hr = spIPdmRelNodeOnStructureRelation->GetRightObject(&spRight);
  // Doubles as the flag for a broken relation and as the tail of the trace line. The texts begin
  // with a quote and a bracket because they close the ones opened in the trace further down.
  const char* pcBroken = nullptr;
  if (FAILED(hr)) {
    pcBroken = "') spIPdmRelNodeOnStructureRelation->GetRightObject not successful -> removing relation";
  } else {
    hr = spIPdmRelNodeOnStructureRelation->GetLeftObject(&spLeft);
    if (FAILED(hr)) pcBroken = "') spIPdmRelNodeOnStructureRelation->GetLeftObject not successful -> removing relation";
  }
  // Runs for a good relation too, where it has no failure to drop. For a broken one the error of
  // the end object is forgotten because the trace below reports it and the method returns a
  // failure of its own.
  KDNErrorUtil::ForgetError(hr);
  if (!pcBroken) {
    *pspIPdmRelNodeOnStructureRelation = spIPdmRelNodeOnStructureRelation;
    KDN_RETURN_OK;
  }
  KDN_TRACE("KDNLoadManager::GetPdmRelationForInstance -> ('", KDNTraceUtil::GetNodeString(spIPdmNode), pcBroken);
  // The removal calls back into the registry: nothing read from a table is
  // used after it.
  KDNIPdmNodeCont_var spIPdmNodeCont;
  // From here on no step changes the outcome: a container that cannot be had or a removal that
  // fails is traced, and the method returns a failure in either case. The output handle is still
  // empty, as it is set only for a relation with both ends.
  hr = LmGlobalContainer(&spIPdmNodeCont);
  if (SUCCEEDED(hr)) hr = spIPdmNodeCont->RemoveNodeFromPdmGraph(&spIPdmNode, FALSE, FALSE, FALSE, NULL);
  if (FAILED(hr)) KDN_CHECK_HR_TRACE(hr, "spIPdmNodeCont->RemoveNodeFromPdmGraph");
  CATError::CATCleanLastError();
  KDN_RETURN_FAIL;
}

HRESULT KDNLoadManager::GetPdmRelationForInstance(const CATUnicodeString& usParentPartNumber,
                                                  const CATUnicodeString& usChildInstanceName,
                                                  KDNIPdmRelNode_var* pspIPdmRelNodeOnStructureRelation) {
  KDN_DEBUG_SCOPE("KDNLoadManager::GetPdmRelationForInstance");
  KDN_CHECK_ASSERT(usParentPartNumber != "");
  // An empty instance name is reported as an internal error that names the parent part number,
  // instead of searching for a key that ends in "/". This exit comes before the output handle is
  // checked or reset, so the handle keeps whatever value the caller had in it.
  if (usChildInstanceName.IsNull()) {
    CATUnicodeString usText("empty child instance name on part number '");
    usText.Append(usParentPartNumber).Append("', returning");
    KDN_ERROR_TRACE_LINE("\"", usText, "\" -> ERROR ( ", __FILE__, " : line ", __LINE__, " )");
    CATError* pError =
        KDNErrorUtil::NewInternalError(KDNErrorUtil::AssertionFailedKey, usText.ConvertToChar(), __FILE__, __LINE__);
    // The return value of GetReturn is not used. The caller gets the fixed code below, which has
    // its top bit set and so counts as a failure for FAILED().
    CATError::GetReturn(2, pError, nullptr, __FILE__, __LINE__);
    return static_cast<HRESULT>(0xE0000001);
  }
  KDN_CHECK_ASSERT(pspIPdmRelNodeOnStructureRelation != NULL);
  *pspIPdmRelNodeOnStructureRelation = NULL_var;
  // The key is the parent part number and the instance name joined by a slash: "P100" and "Bolt.1"
  // are searched as "P100/Bolt.1". The one-string overload does the search and may remove a broken
  // relation while doing so.
  HRESULT hr =
      GetPdmRelationForInstance(usParentPartNumber + "/" + usChildInstanceName, pspIPdmRelNodeOnStructureRelation);
  if (FAILED(hr)) {
    *pspIPdmRelNodeOnStructureRelation = NULL_var;
    // The detailed error is dropped for a silent one, so to the caller a missing link, a node of
    // the wrong kind and a broken relation all look like "not found". The trace is the place where
    // they still differ.
    KDNErrorUtil::ForgetError(hr);
    return KDN_SILENT_FIND_ERROR("GetPdmRelationForInstance");
  }
  KDN_RETURN_OK;
}

HRESULT KDNLoadManager::GetPdmRelationForInstance(const CATIProduct_var& spIProductOnInstance,
                                                  KDNIPdmRelNode_var* pspIPdmRelNodeOnStructureRelation) {
  KDN_DEBUG_SCOPE("KDNLoadManager::GetPdmRelationForInstance");
  KDN_CHECK_VAR(spIProductOnInstance);
  // IsReference answers E_FAIL for an instance. A reference product has no place below a parent,
  // and so no instance name to search by.
  KDN_CHECK_ASSERT(spIProductOnInstance->IsReference() == E_FAIL);
  KDN_CHECK_ASSERT(pspIPdmRelNodeOnStructureRelation != NULL);
  *pspIPdmRelNodeOnStructureRelation = NULL_var;
  CATUnicodeString usParent, usName, usOwnName;
  unsigned char bDiffers = 0;
  KDN_CHECK_HR(KDNPsnTreeUtil::GetInstanceAttributes(spIProductOnInstance, &usParent, &usName, &usOwnName, &bDiffers),
               "KDNPsnTreeUtil::GetInstanceAttributes");
  // An instance can be registered under its link name or under its own name. The second is tried
  // only if it differs and the first search failed. With parent "P100", name "A.1" and own name
  // "B.1", the pair P100/A.1 is searched first, then P100/B.1. If the names are equal, a second
  // search would just repeat the first.
  HRESULT hr = GetPdmRelationForInstance(LMI::InstanceKey(usParent, usName), pspIPdmRelNodeOnStructureRelation);
  if (FAILED(hr) && bDiffers) {
    // The error of the first try is dropped before the second, so a success with the own name does
    // not leave a failure pending.
    KDNErrorUtil::ForgetError(hr);
    hr = GetPdmRelationForInstance(LMI::InstanceKey(usParent, usOwnName), pspIPdmRelNodeOnStructureRelation);
  }
  if (FAILED(hr)) {
    *pspIPdmRelNodeOnStructureRelation = NULL_var;
    KDNErrorUtil::ForgetError(hr);
    return KDN_SILENT_FIND_ERROR("GetPdmRelationForInstance");
  }
  KDN_RETURN_OK;
}

// ---- registering loaded items -------------------------------------------------------------------

HRESULT KDNLoadManager::AddCatiaFilePdmItem(const KDNIPdmNode_var& spIPdmNodeOnFile, CATIProduct_var* pspIProduct,
                                            const CATUnicodeString& usCatiaPartNumber,
                                            const KDNIPdmNode_var& spIPdmNodeOnPart, KDNILoadCtx_var* pspILoadCtx) {
  KDN_DEBUG_SCOPE("KDNLoadManager::AddCatiaFilePdmItem");
  KDN_CHECK_VAR(spIPdmNodeOnFile);
  // A null pointer means "no load context" and is allowed; it skips the version check below. A
  // pointer to an empty handle is a caller's mistake and fails.
  if (pspILoadCtx) KDN_CHECK_VAR(*pspILoadCtx);
  KDNIPdmObjNode_var spIPdmObjNodeOnFile(spIPdmNodeOnFile);
  KDN_CHECK_VAR(spIPdmObjNodeOnFile);
  // Covers both a null pointer and an empty handle. Each later use of *pspIProduct depends on this
  // flag, so keep new uses behind it as well.
  const bool bProduct = pspIProduct && !!*pspIProduct;
  // The context the file links are traced under, made once.
  static const CATUnicodeString usContext("KDNLoadManager::AddCatiaFilePdmItem");
  // The entry and part-number lines go to the performance log as well when
  // the session asks for the file information of updates there.
  const bool bFileInfoTrace = LogsFileInfoInPerfLog() ? KDNDebugUtil::IsErrorTraceOn() : KDNDebugUtil::IsTraceOn();
  if (bFileInfoTrace)
    KDNDebugUtil::WriteLine(kdnDebugScope.GetContextCharPtr(), ":", kdnDebugScope.GetLineNumber(), " -> PSN:'",
                            bProduct ? KDNTraceUtil::GetNodeString(*pspIProduct) : CATUnicodeString(), "', PDM:'",
                            KDNTraceUtil::GetNodeString(spIPdmNodeOnFile), "' ('", spIPdmNodeOnFile->GetPdmKey(),
                            "')");

  // The version check stands before the first registry update. If another version of the object is
  // already loaded, the method returns OK without having registered anything, and the links of the
  // version in session stay as they are.
  if (pspILoadCtx) {
    CATBoolean bAlreadyLoaded = FALSE;
    CATUnicodeString usVersion;
    KDN_CHECK_HR(KDNPdmGraphUtil::CheckForDifferingPdmObjVersions(*pspILoadCtx, spIPdmObjNodeOnFile, &bAlreadyLoaded,
                                                                  &usVersion),
                 "KDNPdmGraphUtil::CheckForDifferingPdmObjVersions");
    if (bAlreadyLoaded) {
      KDN_TRACE("not setting link to '", KDNTraceUtil::GetNodeString(spIPdmNodeOnFile), "' because the version '",
                usVersion, "' is already loaded");
      // The father's structure now points at the version in session: its
      // document has changed.
      if (bProduct) {
        const KDNIPsnNode_var spIPsnNode(*pspIProduct);
        KDN_CHECK_VAR(spIPsnNode);
        CATIProduct_var spIProductOnFather;
        // Failing to find the father is forgiven, and a product without a father needs no mark.
        // Once a father is found, however, a failure to mark its document as changed ends the
        // registration.
        const HRESULT hrFather = spIPsnNode->GetFatherProduct(&spIProductOnFather, TRUE, FALSE);
        if (FAILED(hrFather)) {
          KDNErrorUtil::ForgetError(hrFather);
        } else if (!!spIProductOnFather) {
          KDN_CHECK_HR(KDNPsnTreeUtil::SetDirtyFlagToReferenceDocument(TRUE, &spIProductOnFather, FALSE),
                       "KDNPsnTreeUtil::SetDirtyFlagToReferenceDocument");
        }
      }
      KDN_RETURN_OK;
    }
  }
  CATBoolean bIsCatiaFileNode = FALSE;
  KDN_CHECK_HR(KDNPdmGraphUtil::IsCatiaFileNode(spIPdmObjNodeOnFile, &bIsCatiaFileNode),
               "KDNPdmGraphUtil::IsCatiaFileNode");
  // Anything but a CATIA file node is refused here, before its key can get into the file tables.
  KDN_CHECK_ASSERT(bIsCatiaFileNode);
  CATUnicodeString usFileKey;
  KDN_CHECK_HR(LmNodeKey(spIPdmNodeOnFile, &usFileKey), "KDNINodeAttributes::GetKey");
  KDN_CHECK_ASSERT(usFileKey != "");

  // The whole file-object information is the registry's PDM object name.
  CATUnicodeString usPdmObjName;
  KDN_CHECK_HR(KDNInfoUtil::GetPdmFileObjInfo(spIPdmNodeOnFile, &usPdmObjName, NULL), "KDNInfoUtil::GetPdmFileObjInfo");
  // This is the first change to the registry. The steps after it can still fail, and nothing here
  // takes the link back in that case, so a failed call may leave the file registered by its object
  // name alone.
  KDN_CHECK_HR(UpdatePdmObjNameToFileLink(usPdmObjName, usFileKey, usContext, LINK_INFO_DEFAULT),
               "UpdatePdmObjNameToFileLink");

  // With neither a part number nor a product, just the object-name links are made. This is also
  // the one branch that uses spIPdmNodeOnPart: when a part number or a product is given, the part
  // node passed in is ignored.
  if (usCatiaPartNumber.IsNull() && !bProduct) {
    if (!!spIPdmNodeOnPart) {
      CATUnicodeString usPartKey;
      KDN_CHECK_HR(LmNodeKey(spIPdmNodeOnPart, &usPartKey), "KDNINodeAttributes::GetKey");
      KDN_CHECK_ASSERT(usPartKey != "");
      KDN_CHECK_HR(UpdatePdmObjNameToPartLink(usPdmObjName, usPartKey),
                   "UpdatePdmObjNameToPartLink");
    }
    KDN_RETURN_OK;
  }
  CATUnicodeString usDocType;
  KDN_CHECK_HR(KDNPdmGraphUtil::GetCatiaFileNodeInformation(spIPdmObjNodeOnFile, NULL, &usDocType, NULL, NULL, NULL,
                                                            FALSE, NULL),
               "KDNPdmGraphUtil::GetCatiaFileNodeInformation");
  // A design table keeps the object-name link made above but gets no part-number or file-name
  // link, and a product passed with it is left unchanged.
  if (usDocType == "DesignTable") KDN_RETURN_OK;
  HRESULT hr = S_OK;

  // The part number comes from the first source that yields one: the caller, the PDM data, the
  // product, and last the PDM data with the file name as a fallback. If the caller passes "", the
  // PDM data has none and the product says "P100", then "P100" is used and the last step is
  // skipped. pcSource records the choice for the trace.
  CATUnicodeString usPartNumber = usCatiaPartNumber;
  const char* pcSource = "usCatiaPartNumberForPsnToKdnLink";
  if (usPartNumber.IsNull()) {
    pcSource = "KDNInfoUtil::GetCatiaPartNumberFromPdm";
    hr = KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmNodeOnFile, &usPartNumber, FALSE, TRUE);
    // A failure here is no more than a missing value, because two more sources follow. The last
    // source has no successor, so its failure ends the method.
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      usPartNumber = "";
    }
  }
  if (usPartNumber.IsNull() && bProduct) {
    pcSource = "CorrespondingPsnNodePartNumber";
    usPartNumber = (*pspIProduct)->GetPartNumber();
  }
  if (usPartNumber.IsNull()) {
    pcSource = "KDNInfoUtil::GetCatiaPartNumberFromPdm FileNameIfNotFound";
    hr = KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmNodeOnFile, &usPartNumber, TRUE, TRUE);
    KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaPartNumberFromPdm");
  }
  if (bFileInfoTrace)
    KDNDebugUtil::WriteLine(kdnDebugScope.GetContextCharPtr(), ":", kdnDebugScope.GetLineNumber(), " -> usPartNumber:'",
                            usPartNumber, "' from ", pcSource);
  // The file's key is recorded for the root being loaded by the link above.
  KDN_CHECK_HR(UpdatePartNumberToFileLink(usPartNumber, usFileKey, usContext, LINK_INFO_DEFAULT),
               "UpdatePartNumberToFileLink");
  KDNINodeAttributes_var spINodeAttributesOnFile(spIPdmNodeOnFile);
  KDN_CHECK_VAR(spINodeAttributesOnFile);
  // The number is also stored on the node itself. ReplacePdmItem copies the node's CATIA
  // attributes to a superseding node and reads the number back from there to register the new
  // file.
  KDN_CHECK_HR(spINodeAttributesOnFile->SetCatiaAttribute(KDNPdmSessionUtil::GetCatiaPartNumberAttr(), usPartNumber),
               "spINodeAttributes->SetCatiaAttribute");
  // The file-name link is extra and is made only in this session mode. A file name that cannot be
  // found is traced and skipped, but a failure to store a name that was found ends the
  // registration.
  if (KDNPdmSessionUtil::IndependentNativeFileName()) {
    CATUnicodeString usFileName;
    hr = KDNInfoUtil::GetCatiaFileNameFromPdm(spIPdmNodeOnFile, &usFileName, 0);
    if (FAILED(hr)) {
      KDN_CHECK_HR_TRACE_FORGET(hr, "KDNInfoUtil::GetCatiaFileNameFromPdm");
      usFileName = "";
    }
    if (!usFileName.IsNull()) {
      KDN_TRACE("usPdmObjFileName:'", usFileName, "'");
      KDN_CHECK_HR(UpdateFileNameToFileLink(usFileName, usFileKey, usContext, LINK_INFO_DEFAULT),
                   "UpdateFileNameToFileLink");
    }
  }
  if (!bProduct) KDN_RETURN_OK;

  // The product's link part number follows; an archive-root mark moves with
  // it.
  const CATUnicodeString usOldPartNumber = (*pspIProduct)->GetPartNumber();
  unsigned char bArchiveRoot = 0;
  CATUnicodeString usArchive;
  // A product without a number, or one that already has the new number, has no mark to move, so
  // the BOM search and the archive look-up are both skipped.
  if (!usOldPartNumber.IsNull() && usOldPartNumber != usPartNumber) {
    // With BOM parts in a non-BOM structure the part number comes from the
    // one part the file belongs to (else from the file); the file's
    // part-number link keeps the number found above.
    if (KDNPdmSessionUtil::UseBomPartStructure() && KDNPdmSessionUtil::AllowBomInNonBomStructure()) {
      // The file node is the default source. It is replaced by a part node only if exactly one
      // part is related to the file; with none or several, the attribute is read from the file
      // itself.
      KDNINodeAttributes_var spINodeAttributesOnSource(spIPdmNodeOnFile);
      KDN_CHECK_VAR(spINodeAttributesOnSource);
      CATUnicodeString usRelType;
      KDN_CHECK_HR(KDNPdmSessionUtil::GetPdmRelationType(KDN_PDM_REL_CLASS_PART_TO_FILE, &usRelType),
                   "KDNPdmSessionUtil::GetPdmRelationType");
      CATListValCATBaseUnknown_var Rels, Parts;
      hr = spIPdmObjNodeOnFile->GetLeftNodes(usRelType, &Rels, &Parts, ALL_NODES, TRUE, CATListValCATUnicodeString(),
                                             FALSE);
      if (SUCCEEDED(hr) && Parts.Size() == 1) {
        spINodeAttributesOnSource = Parts[1];
        KDN_CHECK_VAR(spINodeAttributesOnSource);
      } else {
        KDNErrorUtil::ForgetError(hr);
        KDN_TRACE("result of KDN_PDM_REL_CLASS_PART_TO_FILE:'", usRelType, "' (", static_cast<int>(SUCCEEDED(hr)), ", ",
                  Parts.Size(), ")");
      }
      CATUnicodeString usBomPartNumber;
      hr = spINodeAttributesOnSource->GetStringAttributeValue(KDNPdmSessionUtil::GetCatiaPartNumberAttributeValue(),
                                                              &usBomPartNumber, FALSE, FALSE);
      if (FAILED(hr)) KDN_CHECK_HR_TRACE(hr, "spINodeAttributes->GetStringAttributeValue");
      KDNErrorUtil::ForgetError(hr);
      // Only a value that was read and is not empty replaces the number. Otherwise the one found
      // for the file stays. The change affects the product and the archive mark below, since the
      // table and the node attribute were written before it.
      if (SUCCEEDED(hr) && !usBomPartNumber.IsNull()) usPartNumber = usBomPartNumber;
    }
    // A root mark without its archive name cannot be moved: the
    // registration fails rather than go on as if there were no mark.
    KDN_CHECK_HR(GetCatiaFileIsRvqArchiveRoot(usOldPartNumber, &bArchiveRoot, &usArchive),
                 "GetCatiaFileIsRvqArchiveRoot");
  }
  KDNILinkToKdn_var spILinkToKdn(*pspIProduct);
  KDN_CHECK_VAR(spILinkToKdn);
  KDNIPsnNode_var spIPsnNode(*pspIProduct);
  KDN_CHECK_VAR(spIPsnNode);
  // A multishape node keeps its own link part number.
  if (!spIPsnNode->IsMultishapeNode(""))
    KDN_CHECK_HR(spILinkToKdn->SetCatiaPartNumberForLink(usPartNumber), "spILinkToKdn->SetCatiaPartNumberForLink");
  // The part number of the file's BOM part may be the product's own again:
  // then the mark is where it belongs already.
  if (bArchiveRoot && usOldPartNumber != usPartNumber) {
    // Takes the mark to the new number first, then away from the old one; failures of either step
    // are forgotten. The test above matters with BOM parts: product "A" and file number "B"
    // differ, so the mark of "A" is read, then the BOM part gives "A" again. Without the test, the
    // mark would be set on "A" and at once removed from it.
    KDNErrorUtil::ForgetError(SetCatiaFileIsRvqArchiveRoot(usPartNumber, 1, usArchive));
    KDNErrorUtil::ForgetError(RemoveCatiaFileIsRvqArchiveRoot(usOldPartNumber));
  }
  KDN_RETURN_OK;
}

HRESULT KDNLoadManager::LoadPdmNodeInfos(KDNILoadCtx_var* pspILoadCtx, const CATListValCATBaseUnknown_var& PdmNodes) {
  KDN_DEBUG_SCOPE("KDNLoadManager::LoadPdmNodeInfos");
  KDN_CHECK_ASSERT(pspILoadCtx != NULL);
  KDN_CHECK_VAR(*pspILoadCtx);
  CATUnicodeString usDrawingType;
  // The PDM class of drawings is asked for once, ahead of the loop, as each node is compared with
  // it.
  KDN_CHECK_HR(
      KDNPdmSessionUtil::GetCatiaPdmDocumentInformation(KDN_CATIAFILECLASS_CATDRAWING, &usDrawingType, NULL, 0),
      "KDNPdmSessionUtil::GetCatiaPdmDocumentInformation");
  // CATIA lists count from 1 to Size(). The first failing node ends the loop with its error, and
  // the nodes before it stay registered.
  for (int i = 1; i <= PdmNodes.Size(); ++i) {
    KDNIPdmNode_var spIPdmNode(PdmNodes[i]);
    KDN_CHECK_VAR(spIPdmNode);
    CATUnicodeString usClass, usPartNumber;
    KDN_CHECK_HR(spIPdmNode->GetPdmClass(&usClass), "spIPdmNode->GetPdmClass");
    // For a drawing the part number stays empty. As no product is passed either,
    // AddCatiaFilePdmItem then stops after the object-name link, and the drawing gets no
    // part-number entry.
    if (usClass != usDrawingType)
      KDN_CHECK_HR(KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmNode, &usPartNumber, FALSE, TRUE),
                   "KDNInfoUtil::GetCatiaPartNumberFromPdm");
    KDN_CHECK_HR(AddCatiaFilePdmItem(spIPdmNode, NULL, usPartNumber, NULL_var, pspILoadCtx), "AddCatiaFilePdmItem");
  }
  KDN_RETURN_OK;
}

HRESULT KDNLoadManager::AddPartPdmItem(const KDNIPdmNode_var& spIPdmNodeOnPart) {
  KDN_DEBUG_SCOPE("KDNLoadManager::AddPartPdmItem");
  KDNIPdmObjNode_var spIPdmObjNode(spIPdmNodeOnPart);
  // Relations and other nodes that are not objects are refused. A part without a key value is
  // different: the next check lets it pass with OK, and nothing is registered.
  if (!spIPdmObjNode) KDN_RETURN_FAIL;
  const CATUnicodeString usKey = LmKeyAttributeValue(spIPdmNodeOnPart);
  if (usKey.IsNull()) KDN_RETURN_OK;
  CATBoolean bIsPart = FALSE;
  CATUnicodeString usPartNumber;
  HRESULT hr = KDNPdmGraphUtil::IsPartNode(spIPdmObjNode, &bIsPart, &usPartNumber);
  // A failed check, a node that is not a part and a part without a number all count as "not
  // registered" and fail alike, with the check's own error forgotten.
  if (FAILED(hr) || !bIsPart || usPartNumber.IsNull()) {
    KDNErrorUtil::ForgetError(hr);
    KDN_RETURN_FAIL;
  }
  // A failed update is forgotten and the method still returns OK, so success here does not prove
  // that the link is in the table.
  KDNErrorUtil::ForgetError(UpdatePartNumberToPartLink(usPartNumber, usKey));
  KDN_RETURN_OK;
}

HRESULT KDNLoadManager::AddStructurePdmRelation(const KDNIPdmRelNode_var& spIPdmRelNode,
                                                const CATUnicodeString& usParentPartNumber,
                                                const CATUnicodeString& usInstanceName,
                                                const CATUnicodeString& usOtherInstanceName) {
  // Two different names mark the instance as embedded. "Bolt.1" with "Bolt.1" gives 0 and the
  // second name is not used; "Bolt.1" with "Bolt.2" gives 1, and the link under "Bolt.2" goes.
  return AddStructurePdmRelationOfInstance(spIPdmRelNode, usParentPartNumber, usInstanceName, usOtherInstanceName,
                                           usInstanceName != usOtherInstanceName ? 1 : 0);
}

HRESULT KDNLoadManager::AddStructurePdmRelation(const KDNIPdmRelNode_var& spIPdmRelNode,
                                                const CATIProduct_var& spIProduct) {
  KDN_DEBUG_SCOPE("KDNLoadManager::AddStructurePdmRelation");
  KDN_CHECK_VAR(spIPdmRelNode);
  const CATUnicodeString usKey = LmKeyAttributeValue(spIPdmRelNode);
  // A relation without a key value cannot be the target of a link. It is passed over with OK, so
  // the load goes on.
  if (usKey.IsNull()) KDN_RETURN_OK;
  // With a product, the names come from that one instance. Without one, they are read from the
  // relation, which can stand for several instances.
  if (!!spIProduct) {
    KDN_CHECK_HR(UpdateInstanceInfoToRelLink(spIProduct, usKey), "UpdateInstanceInfoToRelLink");
    KDN_RETURN_OK;
  }
  CATUnicodeString usParent;
  CATListValCATUnicodeString Names;
  KDN_CHECK_HR(KDNPdmGraphUtil::GetInstanceAttributes(spIPdmRelNode, &usParent, &Names),
               "KDNPdmGraphUtil::GetInstanceAttributes");
  // Each instance name gets its own entry to the same relation key: parent "P100" with "A.1" and
  // "A.2" gives "P100/A.1" and "P100/A.2". The empty second key and the 0 say that there is no
  // plain name to take out. The first failure ends the loop, and the entries made before it
  // remain.
  for (int i = 1; i <= Names.Size(); ++i)
    KDN_CHECK_HR(UpdateInstanceInfoToRelLink(usParent + "/" + Names[i], "", 0, usKey), "UpdateInstanceInfoToRelLink");
  KDN_RETURN_OK;
}

HRESULT KDNLoadManager::AddStructurePdmRelationOfInstance(const KDNIPdmRelNode_var& spIPdmRelNode,
                                                          const CATUnicodeString& usParentPartNumber,
                                                          const CATUnicodeString& usInstanceName,
                                                          const CATUnicodeString& usPlainInstanceName,
                                                          unsigned char bEmbedded) {
  KDN_DEBUG_SCOPE("KDNLoadManager::AddStructurePdmRelation");
  KDN_CHECK_VAR(spIPdmRelNode);
  const CATUnicodeString usKey = LmKeyAttributeValue(spIPdmRelNode);
  if (usKey.IsNull()) KDN_RETURN_OK;
  // The plain name is looked at only for an embedded instance, whose link
  // under it goes.
  const CATUnicodeString usInstanceInfo = LMI::InstanceKey(usParentPartNumber, usInstanceName);
  const CATUnicodeString usPlainInstanceInfo =
      bEmbedded ? LMI::InstanceKey(usParentPartNumber, usPlainInstanceName) : CATUnicodeString();
  KDN_CHECK_HR(UpdateInstanceInfoToRelLink(usInstanceInfo, usPlainInstanceInfo, bEmbedded, usKey),
               "UpdateInstanceInfoToRelLink");
  KDN_RETURN_OK;
}

HRESULT KDNLoadManager::UpdateInstanceInfoToRelLink(const CATIProduct_var& spIProductOnInstance,
                                                    const CATUnicodeString& usPdmRelKey) {
  KDN_DEBUG_SCOPE("KDNLoadManager::UpdateInstanceInfoToRelLink");
  KDN_CHECK_VAR(spIProductOnInstance);
  // A reference product is refused, because the key is made of a parent and an instance name. An
  // empty relation key is refused too, so callers have to filter it out first, as
  // AddStructurePdmRelation does.
  KDN_CHECK_ASSERT(spIProductOnInstance->IsReference() == E_FAIL);
  KDN_CHECK_ASSERT(usPdmRelKey != "");
  CATUnicodeString usParent, usName, usOwnName;
  unsigned char bDiffers = 0;
  KDN_CHECK_HR(KDNPsnTreeUtil::GetInstanceAttributes(spIProductOnInstance, &usParent, &usName, &usOwnName, &bDiffers),
               "KDNPsnTreeUtil::GetInstanceAttributes");
  // Both keys are built in any case, and bDiffers tells the update whether the second one matters.
  // Parent "P100", name "A.1" and own name "B.1" give "P100/A.1" and "P100/B.1" with the flag set.
  KDN_CHECK_HR(UpdateInstanceInfoToRelLink(usParent + "/" + usName, usParent + "/" + usOwnName, bDiffers, usPdmRelKey),
               "UpdateInstanceInfoToRelLink");
  KDN_RETURN_OK;
}

HRESULT KDNLoadManager::AddPartToFileRelToDelete(const KDNIRepNode_var& spIRepNode) {
  KDN_DEBUG_SCOPE("KDNLoadManager::AddPartToFileRelToDelete");
  KDN_CHECK_VAR(spIRepNode);
  CATUnicodeString usKey;
  KDN_CHECK_HR(spIRepNode->GetPdmNodeKey(&usKey, FALSE), "spIRepNode->GetPdmNodeKey");
  KDN_TRACE("KDNLoadManager::AddPartToFileRelToDelete (PdmKey:'", usKey, "')");
  // Records the key only; neither the relation nor its links are changed here. Holding the key
  // instead of the node means that the set does not keep the node alive.
  m_PartToFileRelToDeleteSet.Add(usKey);
  KDN_RETURN_OK;
}

// ---- renames and saves --------------------------------------------------------------------------

HRESULT KDNLoadManager::UpdateCatDocToPdmObjLinks(const CATDocument* pDocument, const KDNIPdmNode_var& spIPdmNodeOnPart,
                                                  const KDNIPdmNode_var& spIPdmNodeOnFile) {
  KDN_DEBUG_SCOPE("KDNLoadManager::UpdateCatDocToPdmObjLinks");
  KDN_CHECK_ASSERT(pDocument != NULL);
  // The const is cast away only to ask for the storage name; the document is not changed through
  // the pointer.
  const CATUnicodeString usStorageName = const_cast<CATDocument*>(pDocument)->StorageName();
  CATUnicodeString usFileName, usPdmObjName;
  // A document whose name gives no PDM object name cannot be followed: the
  // error goes up as an exception, before anything changed.
  KDN_CHECK_HR_THROW(KDNFileUtil::GetFileNameFromPathString(usStorageName, &usFileName),
                     "KDNFileUtil::GetFileNameFromPathString");
  KDN_CHECK_HR_THROW(KDNInfoUtil::GetPdmFileObjInfo(usFileName, &usPdmObjName), "KDNInfoUtil::GetPdmFileObjInfo");
  KDN_TRACE("KDNLoadManager::UpdateCatDocToPdmObjLinks -> '", usStorageName, "' / '", usFileName, "' / '", usPdmObjName,
            "'");
  // An empty node handle is an instruction, not an error: it takes out the link under this object
  // name. A given node sets the link to its PDM key. The name comes from the document's present
  // file name, so after a rename this works on the new name.
  if (!spIPdmNodeOnPart)
    KDN_CHECK_HR(RemovePdmObjNameToPartLink(usPdmObjName, FALSE),
                 "RemovePdmObjNameToPartLink");
  else
    KDN_CHECK_HR(UpdatePdmObjNameToPartLink(usPdmObjName, spIPdmNodeOnPart->GetPdmKey()),
                 "UpdatePdmObjNameToPartLink");
  // The same rule for the file link. It comes after the part link, so if this step fails, the part
  // link has already been changed.
  if (!spIPdmNodeOnFile)
    KDN_CHECK_HR(RemovePdmObjNameToFileLink(usPdmObjName, "", TRUE, LINK_INFO_DEFAULT),
                 "RemovePdmObjNameToFileLink");
  else
    KDN_CHECK_HR(UpdatePdmObjNameToFileLink(usPdmObjName, spIPdmNodeOnFile->GetPdmKey(),
                                            "KDNLoadManager::UpdateCatDocToPdmObjLinks", LINK_INFO_DEFAULT),
                 "UpdatePdmObjNameToFileLink");
  KDN_RETURN_OK;
}

// ---- nodes leaving the session ------------------------------------------------------------------

HRESULT KDNLoadManager::ApplyDrawingRule(const CATUnicodeString& usPdmObjName, KDNRemovedRootLinks* pRemoved) {
  KDN_DEBUG_SCOPE("KDNLoadManager::RemoveAllLinksToPdmKey");
  // The class name is the text after the first slash. In "Sheet7/Drawing" the slash is at position
  // 6 of 14 characters, so 14 - 6 - 1 = 7 characters are taken from position 7: "Drawing". A name
  // without a slash has no class, and nothing is done.
  const int iSlash = usPdmObjName.SearchSubString("/");
  if (iSlash < 0) KDN_RETURN_OK;
  const CATUnicodeString usClass = usPdmObjName.SubString(iSlash + 1, usPdmObjName.GetLengthInChar() - iSlash - 1);
  KDN_TRACE("KDNLoadManager::RemoveAllLinksToPdmKey -> removing 'PdmObjNameToFileLink' -> usClassName:'", usClass, "'");
  unsigned char bIsDrawing = 0;
  HRESULT hr = usClass.IsNull()
                   ? E_FAIL
                   : KDNPdmSessionUtil::IsCatiaFileClass(KDN_CATIAFILECLASS_CATDRAWING, usClass, &bIsDrawing);
  // A class that is empty or cannot be checked is treated as no drawing: the part link stays and
  // the caller sees OK. Only a real failure of the check is traced, not the E_FAIL that stands for
  // an empty class.
  if (FAILED(hr)) {
    if (!usClass.IsNull()) KDN_CHECK_HR_TRACE(hr, "KDNPdmSessionUtil::IsCatiaFileClass");
    CATError::CATCleanLastError();
    KDN_RETURN_OK;
  }
  if (!bIsDrawing) KDN_RETURN_OK;
  // The link has to be read before the removal below, since the table can no longer tell its PDM
  // key afterwards. Table, name and key are kept together. If there is no link, just the error of
  // the search is cleaned and the removal runs all the same.
  if (pRemoved) {
    KDNHashTableValue* pLink = nullptr;
    if (SUCCEEDED(KDNHashTableUtil::Find(usPdmObjName, LinkTable(LMI::PdmObjNameToPart), &pLink, 0)) && pLink)
      pRemoved->m_Links.push_back(
          {LMI::PdmObjNameToPart, usPdmObjName, static_cast<KDNHashTableStringValue*>(pLink)->GetValue()});
    else
      CATError::CATCleanLastError();
  }
  KDN_CHECK_HR(RemovePdmObjNameToPartLink(usPdmObjName, TRUE),
               "RemovePdmObjNameToPartLink");
  KDN_RETURN_OK;
}

HRESULT KDNLoadManager::RemovePdmNodeData(const KDNIPdmNode_var& spIPdmNode) {
  KDN_DEBUG_SCOPE("KDNLoadManager::RemovePdmNodeData");
  // The change is noted before the checks, so it counts even if the call fails further down.
  NoteChange();
  KDN_CHECK_VAR(spIPdmNode);
  KDNINodeAttributes_var spINodeAttributes(spIPdmNode);
  KDN_CHECK_VAR(spINodeAttributes);
  CATUnicodeString usKey;
  KDN_CHECK_HR(spINodeAttributes->GetKey(&usKey), "spINodeAttributes->GetKey");
  // No successor is given, so the links are taken out; ReplacePdmItem passes the new key in this
  // place. A failure is only traced, because the attributes below have to be reset in any case.
  HRESULT hr = RemoveAllLinksToPdmKey(usKey, "");
  if (FAILED(hr)) KDN_CHECK_HR_TRACE(hr, "RemoveAllLinksToPdmKey");
  KDNIPdmObjNode_var spIPdmObjNode(spIPdmNode);
  // The rest concerns the attributes kept for a part number. A node that is not an object, such as
  // a relation, is finished once its links are gone.
  if (!spIPdmObjNode) KDN_RETURN_OK;
  CATBoolean bIsCatiaFile = FALSE;
  hr = KDNPdmGraphUtil::IsCatiaFileNode(spIPdmObjNode, &bIsCatiaFile);
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "KDNPdmGraphUtil::IsCatiaFileNode");
    // If the kind of node cannot be found out, it is treated as no CATIA file. The archive
    // attributes are then left alone, while the general ones below are still reset.
    bIsCatiaFile = FALSE;
  }
  CATUnicodeString usPartNumber;
  // The part number is what the attributes are stored under. Without it there is nothing to reset,
  // which is not a failure of the removal.
  hr = KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmNode, &usPartNumber, FALSE, TRUE);
  if (FAILED(hr) || usPartNumber.IsNull()) {
    if (FAILED(hr)) KDN_CHECK_HR_TRACE(hr, "KDNInfoUtil::GetCatiaPartNumberFromPdm");
    // Only this call's own error: a caller's pending one stays.
    KDNErrorUtil::ForgetError(hr);
    KDN_RETURN_OK;
  }
  if (bIsCatiaFile) {
    KDN_CHECK_HR_TRACE(SetPsnNodeRefAttr(usPartNumber, "IsRvqArchiveRoot", "false", 1), "SetPsnNodeRefAttr");
    KDN_CHECK_HR_TRACE(SetPsnNodeRefAttr(usPartNumber, "RvqArchiveFileName", "", 1), "SetPsnNodeRefAttr");
  }
  // Each reset is traced on its own and does not stop the next, so one failing attribute does not
  // leave the others with the values of a node that has gone. The errors are cleaned together at
  // the end, and the method returns OK.
  KDN_CHECK_HR_TRACE(SetPsnNodeRefAttr(usPartNumber, "IsAuxFile", "false", 1), "SetPsnNodeRefAttr");
  KDN_CHECK_HR_TRACE(SetPsnNodeRefAttr(usPartNumber, "IgnoreAtUpdateRef", "false", 1), "SetPsnNodeRefAttr");
  KDN_CHECK_HR_TRACE(SetPsnNodeRefAttr(usPartNumber, "PdmNodeType", "", 1), "SetPsnNodeRefAttr");
  KDN_CHECK_HR_TRACE(SetPsnNodeRefAttr(usPartNumber, LMI::CreatedAtLoadName(), LMI::BoolText(0), 0), "SetPsnNodeRefAttr");
  KDN_CHECK_HR_TRACE(SetPsnNodeRefAttr(usPartNumber, "ProcessOnlyDirectChildNodes", "false", 1), "SetPsnNodeRefAttr");
  KDN_CHECK_HR_TRACE(SetPsnNodeRefAttr(usPartNumber, "Is2DCatProduct", "false", 1), "SetPsnNodeRefAttr");
  CATError::CATCleanLastError();
  KDN_RETURN_OK;
}

HRESULT KDNLoadManager::RemoveLinksForRootPartNumber(const CATUnicodeString& usRootPartNumber,
                                                     KDNRemovedRootLinks* pRemoved) {
  KDN_DEBUG_SCOPE("KDNLoadManager::RemoveLinksForRootPartNumber");
  // Emptied before the first return, so a root without a list does not hand back the links of an
  // earlier call.
  if (pRemoved) pRemoved->Clear();
  KDNHashTableValue* pFound = nullptr;
  // A root for which no list was recorded has nothing to remove, and the call succeeds.
  if (FAILED(KDNHashTableUtil::Find(usRootPartNumber, &m_LinksSetForPartNumberHashTable, &pFound, 0)) || !pFound) {
    CATError::CATCleanLastError();
    KDN_RETURN_OK;
  }
  KDNIPdmNodeCont_var spIPdmNodeCont;
  KDN_CHECK_HR(LmGlobalContainer(&spIPdmNodeCont), "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
  // The keys are copied, not referenced. pFound is reused for other searches below, and the
  // removals change the registry while the loop is still going through the list.
  const CATListValCATUnicodeString Keys = static_cast<KDNHashTableStringListValue*>(pFound)->GetValues();
  // The lists here count from 1, so the flag vectors get n + 1 entries and are used with the same
  // index as Keys; entry 0 stays unused.
  const int n = Keys.Size();
  // First every key is judged, then links are removed: a relation is spared
  // for a parent whose document is open wherever that document's key stands
  // in the list.
  std::vector<unsigned char> Spared(static_cast<size_t>(n) + 1, 0);
  // The keys whose nodes have left the session: their links go whatever
  // parent they stand under.
  std::vector<unsigned char> Gone(static_cast<size_t>(n) + 1, 0);
  // The part numbers whose documents are open, each under itself; the table
  // and its values go with the call.
  struct SparedTable {
    // The table gets twice as many buckets as there are keys, and at least 2: 50 keys give 100, an
    // empty list gives 2.
    explicit SparedTable(int iBuckets)
        : m_Table(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare, iBuckets) {}
    ~SparedTable() { KDNErrorUtil::ForgetError(KDNHashTableUtil::RemoveAll(&m_Table, 1)); }
    // A miss is a normal answer here. Only the error of this one search is forgotten, so a failure
    // already on file for the clean-up is kept.
    bool Holds(const CATUnicodeString& usPartNumber) {
      KDNHashTableValue* pFound = nullptr;
      const HRESULT hr = KDNHashTableUtil::Find(usPartNumber, &m_Table, &pFound, 0);
      KDNErrorUtil::ForgetError(hr);
      return SUCCEEDED(hr) && pFound;
    }
    CATHashTabKDNHashTableStringValue m_Table;
  } SparedPartNumbers(2 * (n > 0 ? n : 1));
  // Lets the second loop skip its table look-up when no open document has put a part number into
  // the table.
  bool bAnySpared = false;
  // In this mode both judging loops are skipped. No key is spared, iJudged stays n, and the links
  // of every key in the root's list are taken out, including those of open documents.
  const unsigned char bBomMode = KDNPdmSessionUtil::UseBomPartStructure();
  // The CATParts shown in visualisation mode, asked for once, when the first
  // CATPart not open as a document needs the answer.
  CATHashTabKDNHashTableCatBaseUnknownValue VisuModeParts(KDNHashTableCatBaseUnknownValue::Hash,
                                                          KDNHashTableCatBaseUnknownValue::Compare,
                                                          KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_MEDIUM));
  bool bVisuModePartsRead = false;
  // A step that fails ends the clean-up at its key: the keys before it are
  // dealt with as judged, the key and those after it keep their links.
  int iJudged = n;
  // Keeps the failure that ended the judging apart from hr, which the later steps overwrite. Its
  // error is returned at the end, after the keys judged before it have been dealt with.
  HRESULT hrFailed = S_OK;
  HRESULT hr = S_OK;
  // Sorts the keys: gone, spared for an open document or a visualised CATPart, or neither.
  // Relations are not decided here, because the open part numbers are known completely only after
  // the last key.
  for (int i = 1; i <= n && !bBomMode; ++i) {
    KDNIPdmNode_var spIPdmNode;
    CATBoolean bExists = FALSE;
    hr = spIPdmNodeCont->GetPdmNodeByKey(Keys[i], &spIPdmNode, &bExists);
    if (FAILED(hr)) {
      hrFailed = KDNErrorUtil::HResultFailedReturn(hr, "spIPdmNodeCont->GetPdmNodeByKey", __FILE__, __LINE__);
      // Only keys up to iJudged are dealt with below. If key 4 of 10 fails, iJudged becomes 3:
      // keys 1 to 3 are handled as judged, and keys 4 to 10 keep their links.
      iJudged = i - 1;
      break;
    }
    if (!bExists || !spIPdmNode) {
      Gone[static_cast<size_t>(i)] = 1;
      continue;
    }
    const KDNIPdmObjNode_var spIPdmObjNode(spIPdmNode);
    // A node that is not an object is passed over for now; relations get their turn in the second
    // loop.
    if (!spIPdmObjNode) continue;
    // The document of the node's CATIA file in the session, opened from the
    // exchange folder or from any other.
    CATDocument* pDocument = nullptr;
    const HRESULT hrDocument = KDNDocUtil::GetDocumentPtrInSession(spIPdmObjNode, &pDocument);
    // A failed search for the document means the same as no open document. The key can then still
    // be spared as a CATPart in visualisation mode.
    if (FAILED(hrDocument)) {
      KDNErrorUtil::ForgetError(hrDocument);
      pDocument = nullptr;
    }
    if (!pDocument) {
      CATUnicodeString usFileName;
      const HRESULT hrName = KDNInfoUtil::GetCatiaFileNameFromPdm(spIPdmNode, &usFileName, 0);
      // The visualisation table is searched by file name. Without a name the key cannot be found
      // in it, so it is not spared.
      if (FAILED(hrName) || usFileName.IsNull()) {
        KDNErrorUtil::ForgetError(hrName);
        continue;
      }
      // A CATPart shown in visualisation mode keeps its links too.
      if (!KDNFileUtil::FileHasExtension(usFileName, usCATPART)) continue;
      if (!bVisuModePartsRead) {
        // The flag is set only after the table has been filled. A failure does not lead to a
        // second attempt: it ends the judging, since sparing could no longer be decided reliably.
        hr = KDNDocUtil::GetPartsInVisuMode(&VisuModeParts);
        if (FAILED(hr)) {
          hrFailed = KDNErrorUtil::HResultFailedReturn(hr, "KDNDocUtil::GetPartsInVisuMode", __FILE__, __LINE__);
          iJudged = i - 1;
          break;
        }
        bVisuModePartsRead = true;
      }
      KDNHashTableValue* pVisuModePart = nullptr;
      const HRESULT hrFind = KDNHashTableUtil::Find(usFileName, &VisuModeParts, &pVisuModePart, 0);
      if (FAILED(hrFind) || !pVisuModePart) {
        KDNErrorUtil::ForgetError(hrFind);
        continue;
      }
      // The key is spared, but its part number is not entered in SparedPartNumbers. Relations are
      // kept for parents that are open as documents, not for parts that are merely visualised.
      Spared[static_cast<size_t>(i)] = 1;
      continue;
    }
    // The open document's own key is spared whether or not its part number can be found. The
    // number is needed only for the relations below it; without one, they are not spared on its
    // account.
    Spared[static_cast<size_t>(i)] = 1;
    CATUnicodeString usPartNumber;
    const HRESULT hrPartNumber = KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmNode, &usPartNumber, FALSE, TRUE);
    KDNErrorUtil::ForgetError(hrPartNumber);
    // Several keys can share a part number. The check keeps it from being entered a second time.
    if (SUCCEEDED(hrPartNumber) && !usPartNumber.IsNull() && !SparedPartNumbers.Holds(usPartNumber)) {
      KDNHashTableStringValue* pSpared = new KDNHashTableStringValue(usPartNumber, usPartNumber);
      const HRESULT hrInsert = KDNHashTableUtil::Insert(pSpared, &SparedPartNumbers.m_Table, 1, 0);
      if (FAILED(hrInsert)) {
        // Once inserted, the value belongs to the table, which clears it when the call ends. If
        // the insertion fails, it still belongs to this code and has to be deleted here.
        delete pSpared;
        KDNErrorUtil::ForgetError(hrInsert);
      } else {
        bAnySpared = true;
      }
    }
  }
  {
    // Emptying the table leaves the failure's error where it was filed.
    CATError* pFailedError = FAILED(hrFailed) ? CATError::CATGetLastError(hrFailed) : nullptr;
    KDNErrorUtil::ForgetError(KDNHashTableUtil::RemoveAll(&VisuModeParts, 1));
    if (pFailedError) hrFailed = CATError::GetReturn(2, pFailedError, nullptr, __FILE__, __LINE__);
  }
  // A relation is spared below a spared parent: the parent part number of its
  // first instance, the text before the first "/".
  for (int i = 1; i <= iJudged && !bBomMode; ++i) {
    // Spared and gone keys are settled. For a gone key this also means that an open parent does
    // not save its links.
    if (Spared[static_cast<size_t>(i)] || Gone[static_cast<size_t>(i)]) continue;
    // This table is what identifies a relation. A key not found in it belongs to something else
    // that was not spared above, so it stays marked for removal.
    if (FAILED(KDNHashTableUtil::Find(Keys[i], &m_PdmRelKeyToInstanceInfoHashTable, &pFound, 0)) || !pFound) {
      CATError::CATCleanLastError();
      continue;
    }
    // Only read here: the relation's list as the table holds it.
    const CATListValCATUnicodeString& Infos = *static_cast<KDNHashTableStringListValue*>(pFound)->GetValuesPtr();
    if (Infos.Size() < 1) continue;
    KDN_TRACE("usPdmNodeKey:'", Keys[i], "', ", Infos.Size(), " instance infos, first:'", Infos[1], "'");
    CATListValCATUnicodeString Pieces;
    // The first entry, for example "P100/Bolt.1", is split so that Pieces[1] is the parent "P100".
    // That is the text compared with the part numbers of the open documents.
    hr = KDNStringUtil::ConvertStringToList(Infos[1], LMI::SlashText(), &Pieces, CATUnicodeChar(), CATUnicodeChar(),
                                            nullptr, nullptr, 2);
    if (FAILED(hr)) {
      hrFailed = KDNErrorUtil::HResultFailedReturn(hr, "KDNStringUtil::ConvertStringToList", __FILE__, __LINE__);
      // If the first loop had already stopped early, this moves the limit further down: a stop at
      // key 8 had left 7, and a failure here at key 3 leaves 2. The later failure then replaces
      // the earlier one as the one reported.
      iJudged = i - 1;
      break;
    }
    if (Pieces.Size() < 2) {
      KDN_TRACE("unexpected string list size ", Pieces.Size(), " != 2 !");
      KDNTraceUtil::PrintStringList(Pieces);
      hrFailed = KDNErrorUtil::AssertionFailedReturn("Pieces.Size() >= 2", __FILE__, __LINE__);
      iJudged = i - 1;
      break;
    }
    if (bAnySpared && SparedPartNumbers.Holds(Pieces[1])) Spared[static_cast<size_t>(i)] = 1;
  }
  // The failure's error outlives the removals below, which forget theirs.
  CATError* pFailedError = FAILED(hrFailed) ? CATError::CATGetLastError(hrFailed) : nullptr;
  CATError::CATCleanLastError();
  // Filled before the first removal and with the complete key list, spared keys included. The
  // removals then receive the same object, so that links can be added to it, as ApplyDrawingRule
  // does.
  if (pRemoved) {
    pRemoved->m_bHeld = true;
    pRemoved->m_usRootPartNumber = usRootPartNumber;
    pRemoved->m_RootKeys = Keys;
  }
  int iRemoved = 0;
  for (int i = 1; i <= iJudged; ++i) {
    if (Spared[static_cast<size_t>(i)]) continue;
    // Counts the keys worked on, also those whose removal fails. It serves only to decide whether
    // giving back memory is worth the call.
    ++iRemoved;
    hr = RemoveAllLinksToPdmKey(Keys[i], "", pRemoved);
    // One failing key does not stop the others. The failure is traced and does not reach the
    // caller, unlike a failure while judging.
    if (FAILED(hr)) {
      KDN_CHECK_HR_TRACE(hr, "RemoveAllLinksToPdmKey");
      KDN_TRACE("KDNLoadManager::RemoveLinksForRootPartNumber -> i:", i, ", RemoveAllLinksToPdmKey !");
    } else {
      KDN_TRACE("KDNLoadManager::RemoveLinksForRootPartNumber -> i:", i, ", removed link to [", Keys[i], "]");
    }
  }
  CATError::CATCleanLastError();
  if (FAILED(hrFailed)) {
    // The root keeps its list as it was, the keys already dealt with included.
    if (iRemoved > 0) KDNMemoryUtil::GiveBackFreedMemory();
    return pFailedError ? CATError::GetReturn(2, pFailedError, nullptr, __FILE__, __LINE__) : hrFailed;
  }
  // The root's entries stay, emptied, for its next load.
  ForgetRecordingRoot();
  // Searched for again because pFound has been used for other tables since, and the removals have
  // run in between. The list loses its spared keys as well, although their links stay in the other
  // tables.
  if (SUCCEEDED(KDNHashTableUtil::Find(usRootPartNumber, &m_LinksSetForPartNumberHashTable, &pFound, 0)) && pFound)
    static_cast<KDNHashTableStringListValue*>(pFound)->RemoveAllValues();
  // The index belongs to the list just emptied and goes with it, so that it does not name keys the
  // list no longer holds.
  KDNHashTableUtil::Remove(usRootPartNumber, &m_LinksSetForPartNumberIndex, 1, 0);
  CATError::CATCleanLastError();
  // The links of a closed structure are gone: CATIA runs on without their
  // memory.
  if (iRemoved > 0) KDNMemoryUtil::GiveBackFreedMemory();
  KDN_RETURN_OK;
}

HRESULT KDNLoadManager::ReplacePdmItem(const KDNIPdmNode_var& spIPdmNodeSuperseding,
                                       const CATUnicodeString& usSupersededKey, const CATIProduct_var& spIProduct) {
  KDN_DEBUG_SCOPE("KDNLoadManager::ReplacePdmItem");
  NoteChange();
  KDN_CHECK_VAR(spIPdmNodeSuperseding);
  KDNINodeAttributes_var spINodeAttributes(spIPdmNodeSuperseding);
  KDN_CHECK_VAR(spINodeAttributes);
  CATUnicodeString usNewKey;
  KDN_CHECK_HR(spINodeAttributes->GetKey(&usNewKey), "spINodeAttributes->GetKey");
  // The old key's links are handed on first, and the links from the new node's own data are added
  // after that. A failure ends the method here, before any attribute of the new node is changed.
  KDN_CHECK_HR(RemoveAllLinksToPdmKey(usSupersededKey, usNewKey), "RemoveAllLinksToPdmKey");
  KDNIPdmObjNode_var spIPdmObjNode(spIPdmNodeSuperseding);
  // For a relation or another node that is not an object, handing on the links is all there is to
  // do.
  if (!spIPdmObjNode) KDN_RETURN_OK;
  CATBoolean bIsPart = FALSE;
  CATUnicodeString usPartNumber;
  HRESULT hr = KDNPdmGraphUtil::IsPartNode(spIPdmObjNode, &bIsPart, &usPartNumber);
  if (SUCCEEDED(hr) && bIsPart && !usPartNumber.IsNull())
    KDN_CHECK_HR(UpdatePartNumberToPartLink(usPartNumber, usNewKey), "UpdatePartNumberToPartLink");
  // Reached whether or not the node is a part. A failed check means only that no part-number link
  // is added, so its error must not stay pending; a failed update has already returned.
  KDNErrorUtil::ForgetError(hr);
  CATBoolean bIsCatiaFile = FALSE;
  hr = KDNPdmGraphUtil::IsCatiaFileNode(spIPdmObjNode, &bIsCatiaFile);
  if (FAILED(hr) || !bIsCatiaFile) {
    KDNErrorUtil::ForgetError(hr);
    KDN_RETURN_OK;
  }
  KDNIPdmNodeCont_var spIPdmNodeCont;
  KDN_CHECK_HR(LmGlobalContainer(&spIPdmNodeCont), "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
  KDNIPdmNode_var spIPdmNodeSuperseded;
  CATBoolean bNodeExists = FALSE;
  // The superseded node must still be in the container, because its attributes are read below.
  // Call this method before the old node is removed; otherwise the assertion fails after the links
  // have already moved.
  KDN_CHECK_HR(spIPdmNodeCont->GetPdmNodeByKey(usSupersededKey, &spIPdmNodeSuperseded, &bNodeExists),
               "spIPdmNodeCont->GetPdmNodeByKey");
  KDN_CHECK_ASSERT(bNodeExists);
  KDNINodeAttributes_var spINodeAttributesOld(spIPdmNodeSuperseded);
  KDN_CHECK_VAR(spINodeAttributesOld);
  CATListValCATUnicodeString Names, Values;
  // All CATIA attributes move to the new node before any is read from it. This is how the part
  // number that AddCatiaFilePdmItem stored on the old node reaches the look-ups below.
  KDN_CHECK_HR(spINodeAttributesOld->GetCatiaAttributes(&Names, &Values), "GetCatiaAttributes");
  KDN_CHECK_HR(spINodeAttributes->SetCatiaAttributes(Names, Values), "SetCatiaAttributes");
  const char* const pcContext = "KDNLoadManager::ReplacePdmItem";
  CATUnicodeString usFilePartNumber;
  hr = spINodeAttributes->GetCatiaAttribute(KDNPdmSessionUtil::GetCatiaPartNumberAttr(), &usFilePartNumber);
  // A file without a part number is traced but not refused. It gets no part-number link here and
  // the product keeps its link number, while the file name below is still handled.
  if (FAILED(hr) || usFilePartNumber.IsNull()) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("KDNLoadManager::ReplacePdmItem -> CATIA file node '", KDNTraceUtil::GetNodeString(spIPdmNodeSuperseding),
              "' does not have the KDN info attribute 'CatiaPartNumber'.");
    if (KDNDebugUtil::IsTraceOn())
      KDNErrorUtil::ForgetError(KDNTraceUtil::PrintKdnInfoAttributes(spIPdmNodeSuperseding));
  } else {
    KDN_CHECK_HR(UpdatePartNumberToFileLink(usFilePartNumber, usNewKey, pcContext, LINK_INFO_DEFAULT),
                 "UpdatePartNumberToFileLink");
    // The product is optional. If given, its link number is set to the one just registered, so
    // that a search from the product leads to the new file.
    if (!!spIProduct) {
      KDNILinkToKdn_var spILinkToKdn(spIProduct);
      KDN_CHECK_VAR(spILinkToKdn);
      KDN_CHECK_HR(spILinkToKdn->SetCatiaPartNumberForLink(usFilePartNumber),
                   "spILinkToKdn->SetCatiaPartNumberForLink");
    }
  }
  CATUnicodeString usFileName;
  hr = spINodeAttributes->GetCatiaAttribute(KDNPdmSessionUtil::GetFileNameAttr(), &usFileName);
  // The file-name link is renewed only if the node carries a name. A missing attribute is no
  // failure, and its error is forgotten below.
  if (SUCCEEDED(hr) && !usFileName.IsNull())
    KDN_CHECK_HR(UpdateFileNameToFileLink(usFileName, usNewKey, pcContext, LINK_INFO_DEFAULT),
                 "UpdateFileNameToFileLink");
  KDNErrorUtil::ForgetError(hr);
  KDN_RETURN_OK;
}
