// The load registry and CATIA products: the keys a product gives (the part
// number its link remembers, its instance infos, its file), the flags kept
// under them, the file of a product, and the links that follow a product
// node's new part number.

#include "CATDocument.h"
#include "CATError.h"
#include "CATIEditor.h"
#include "CATIProduct.h"
#include "KDNArchiveUtil.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHashTableUtil.h"
#include "KDNILinkToKdn.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNIPsnNode.h"
#include "KDNInfoUtil.h"
#include "KDNLoadManager.h"
#include "KDNLoadManagerInternal.h"
#include "KDNMessageUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNStringUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNTraceUtil.h"

namespace LMI = KDNLoadManagerInternal;

namespace {

// The file name under which the archive marks of a product's file are kept:
// the file of its full path, which in CATIA's cache mode is the CATPart a
// cached visualisation shows, not the visualisation's own file. A product
// whose path cannot be read has no such name (it does not share the empty
// one with every other such product).
HRESULT LmArchiveMarkFileName(const CATIProduct_var& spIProduct, CATUnicodeString* pusFileName) {
  // Turns a product into the key of its archive content marks in two steps: the full path is read,
  // then cut down to the file name. Both GetCatiaFileIsRvqArchiveContent and
  // SetCatiaFileIsRvqArchiveContent build their key here, so a change to this rule must hold for
  // reading and writing alike, or marks already kept are no longer found.
  KDN_DEBUG_SCOPE("KDNLoadManager::ArchiveMarkFileName");
  if (!spIProduct) return KDNErrorUtil::NoInterfaceReturn("spIProduct", __FILE__, __LINE__);
  CATUnicodeString usFullPath;
  KDN_CHECK_HR(KDNArchiveUtil::GetProductFullPathAndType(spIProduct, &usFullPath, NULL),
               "KDNArchiveUtil::GetProductFullPathAndType");
  KDN_CHECK_ASSERT(usFullPath.GetLengthInChar() > 0);
  // Only the file name goes into the key: a product at D:\work\Bolt.CATPart is kept under
  // Bolt.CATPart. Two files of the same name in different folders therefore share one mark.
  KDN_CHECK_HR(KDNFileUtil::GetFileNameFromPathString(usFullPath, pusFileName),
               "KDNFileUtil::GetFileNameFromPathString");
  KDN_RETURN_OK;
}

}  // namespace

// ---- instance attributes of products ------------------------------------------------------------

HRESULT KDNLoadManager::GetPsnNodeInstAttr(const CATIProduct_var& spIProduct, const CATUnicodeString& usName,
                                           CATUnicodeString* pusAttrValue, const unsigned char& bPersistent) {
  // Reads a value kept for one instance in its parent, not for the referenced product. The key is
  // made of the parent's part number and the instance name, so the same part placed twice under
  // one parent has two separate values.
  KDN_DEBUG_SCOPE("KDNLoadManager::GetPsnNodeInstAttr");
  if (!spIProduct) return KDNErrorUtil::NoInterfaceReturn("spIProductOnInstancePsnNode", __FILE__, __LINE__);
  KDN_CHECK_ASSERT(pusAttrValue != NULL);
  // A reference has no parent to form a key with. The call succeeds here but leaves *pusAttrValue
  // as it was, so a caller has to put its default there before calling.
  if (spIProduct->IsReference() == S_OK) KDN_RETURN_OK;
  CATUnicodeString usParent, usInstanceName, usOwnName;
  unsigned char bDiffers = 0;
  KDN_CHECK_HR(KDNPsnTreeUtil::GetInstanceAttributes(spIProduct, &usParent, &usInstanceName, &usOwnName, &bDiffers),
               "KDNPsnTreeUtil::GetInstanceAttributes");
  // The node's own name and the mark that it differs from the instance name go along with the key,
  // so that the look-up can take both names into account.
  return GetInstAttr(LMI::InstanceKey(usParent, usInstanceName), usName, pusAttrValue, bDiffers, usParent, usOwnName,
                     bPersistent);
}

// Counterpart of GetPsnNodeInstAttr for writing. It takes the parent and the names from the
// product and leaves the storing to the overload that works on names alone.
HRESULT KDNLoadManager::SetPsnNodeInstAttr(const CATIProduct_var& spIProduct, const CATUnicodeString& usName,
                                           const CATUnicodeString& usValue, const unsigned char& bPersistent) {
  KDN_DEBUG_SCOPE("KDNLoadManager::SetPsnNodeInstAttr");
  if (!spIProduct) return KDNErrorUtil::NoInterfaceReturn("spIProductOnInstancePsnNode", __FILE__, __LINE__);
  // Unlike the read, which succeeds on a reference without giving a value, the write fails here:
  // there is no instance to keep the value under, and success would tell the caller that it was
  // stored.
  if (spIProduct->IsReference() == S_OK) {
    KDN_TRACE("KDNLoadManager::SetPsnNodeInstAttr -> PSN node [", KDNTraceUtil::GetNodeString(spIProduct),
              "] is a reference, returning");
    KDN_RETURN_FAIL;
  }
  CATUnicodeString usParent, usInstanceName, usOwnName;
  unsigned char bDiffers = 0;
  KDN_CHECK_HR(KDNPsnTreeUtil::GetInstanceAttributes(spIProduct, &usParent, &usInstanceName, &usOwnName, &bDiffers),
               "KDNPsnTreeUtil::GetInstanceAttributes");
  return SetPsnNodeInstAttr(usParent, usInstanceName, usOwnName, usName, usValue, bPersistent);
}

// Answers 0 unless a true value is found. A reference, an instance without the attribute and a
// failed look-up all give 0 with S_OK, so the caller cannot tell these cases apart.
HRESULT KDNLoadManager::GetWriteInstanceNameAtUpdate(const CATIProduct_var& spIProduct,
                                                     unsigned char* pbWriteInstanceNameAtUpdate) {
  KDN_DEBUG_SCOPE("KDNLoadManager::GetWriteInstanceNameAtUpdate");
  KDN_CHECK_ASSERT(pbWriteInstanceNameAtUpdate != NULL);
  // This default is needed for a reference, where GetPsnNodeInstAttr succeeds without writing to
  // the text.
  CATUnicodeString usValue("false");
  HRESULT hr = GetPsnNodeInstAttr(spIProduct, "WriteInstanceNameAtUpdate", &usValue, 1);
  *pbWriteInstanceNameAtUpdate = SUCCEEDED(hr) ? LMI::IsTrueText(usValue) : 0;
  // The error is dropped because a missing attribute is an ordinary answer here; left in place, it
  // could be taken for the error of a later call.
  KDNErrorUtil::ForgetError(hr);
  KDN_RETURN_OK;
}

// Storing is best effort: a failure, such as the one SetPsnNodeInstAttr gives for a reference, is
// traced and dropped, and the caller gets S_OK. A caller that depends on the value has to read it
// back.
HRESULT KDNLoadManager::SetWriteInstanceNameAtUpdate(const CATIProduct_var& spIProduct, const unsigned char& bValue) {
  KDN_DEBUG_SCOPE("KDNLoadManager::SetWriteInstanceNameAtUpdate");
  HRESULT hr = SetPsnNodeInstAttr(spIProduct, "WriteInstanceNameAtUpdate", LMI::BoolText(bValue), 1);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE(KDNTraceUtil::GetNodeString(spIProduct), ": instance attribute '", LMI::BoolText(bValue), "' not set");
  }
  KDN_RETURN_OK;
}

// The same best-effort write for callers that know the names but have no product node. The second
// instance name takes the place of the node's own name, which the product overload gets from
// GetInstanceAttributes.
HRESULT KDNLoadManager::SetWriteInstanceNameAtUpdate(const CATUnicodeString& usParentPartNumber,
                                                     const CATUnicodeString& usInstanceName,
                                                     const CATUnicodeString& usSecondInstanceName,
                                                     const unsigned char& bValue) {
  KDN_DEBUG_SCOPE("KDNLoadManager::SetWriteInstanceNameAtUpdate");
  HRESULT hr = SetPsnNodeInstAttr(usParentPartNumber, usInstanceName, usSecondInstanceName, "WriteInstanceNameAtUpdate",
                           LMI::BoolText(bValue), 1);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE(usParentPartNumber, "/", usInstanceName, ": instance attribute '", LMI::BoolText(bValue), "' not set");
  }
  KDN_RETURN_OK;
}

// ---- reference flags of products ----------------------------------------------------------------

HRESULT KDNLoadManager::GetPdmNodeType(const CATIProduct_var& spIProduct, CATUnicodeString* pusPdmNodeType,
                                       const unsigned char& bLoadDocument) {
  // Reads the node type kept for the product's reference. An empty text with S_OK stands for both
  // a type that was not found and a look-up that failed; bLoadDocument is handed on to the
  // look-up.
  KDN_DEBUG_SCOPE("KDNLoadManager::GetPdmNodeType");
  KDN_CHECK_ASSERT(pusPdmNodeType != NULL);
  HRESULT hr = FindPsnNodeRefAttr(spIProduct, LMI::PdmNodeTypeName(), pusPdmNodeType, bLoadDocument, 1);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    *pusPdmNodeType = "";
  }
  KDN_RETURN_OK;
}

// Unlike GetPdmNodeType, which hides a failed look-up, this reports a failed write, so a type that
// could not be kept does not go unnoticed.
HRESULT KDNLoadManager::SetPdmNodeType(const CATIProduct_var& spIProduct, const CATUnicodeString& usPdmNodeType,
                                       const unsigned char& bLoadDocument) {
  KDN_DEBUG_SCOPE("KDNLoadManager::SetPdmNodeType");
  KDN_CHECK_HR(SetPsnNodeRefAttr(spIProduct, LMI::PdmNodeTypeName(), usPdmNodeType, bLoadDocument, 1),
               "SetPsnNodeRefAttr");
  KDN_RETURN_OK;
}

HRESULT KDNLoadManager::GetIsTempNode(const CATIProduct_var& spIProduct, unsigned char* pbIsTempNode,
                                      const unsigned char& bLoadDocument) {
  // Flags are kept as text and turned back by IsTrueText. A flag that was not set, or could not be
  // read, gives 0 with S_OK.
  KDN_DEBUG_SCOPE("KDNLoadManager::GetIsTempNode");
  KDN_CHECK_ASSERT(pbIsTempNode != NULL);
  CATUnicodeString usValue;
  HRESULT hr = FindPsnNodeRefAttr(spIProduct, LMI::IsTempNodeName(), &usValue, bLoadDocument, 1);
  *pbIsTempNode = SUCCEEDED(hr) ? LMI::IsTrueText(usValue) : 0;
  KDNErrorUtil::ForgetError(hr);
  KDN_RETURN_OK;
}

// Writes the flag under the name that GetIsTempNode reads, and returns the failure if it cannot be
// kept.
HRESULT KDNLoadManager::SetIsTempNode(const CATIProduct_var& spIProduct, const unsigned char& bValue,
                                      const unsigned char& bLoadDocument) {
  KDN_DEBUG_SCOPE("KDNLoadManager::SetIsTempNode");
  KDN_CHECK_HR(SetPsnNodeRefAttr(spIProduct, LMI::IsTempNodeName(), LMI::BoolText(bValue), bLoadDocument, 1),
               "SetPsnNodeRefAttr");
  KDN_RETURN_OK;
}

// The key is the part number the product has now, not the one its link remembers as for most flags
// below. The flag is therefore looked up under the new number once a product has been renamed.
HRESULT KDNLoadManager::GetCreatedAtLoad(const CATIProduct_var& spIProduct, unsigned char* pbCreatedAtLoad) {
  KDN_DEBUG_SCOPE("KDNLoadManager::GetCreatedAtLoad");
  KDN_CHECK_ASSERT(pbCreatedAtLoad != NULL);
  KDN_CHECK_VAR(spIProduct);
  *pbCreatedAtLoad = 0;
  const CATUnicodeString usPartNumber = spIProduct->GetPartNumber();
  // Without a part number there is no key. The answer stays 0 and the call succeeds, so products
  // without a number count as not created at load.
  if (usPartNumber.IsNull()) {
    KDN_TRACE("'", KDNTraceUtil::GetNodeString(spIProduct), "' has no part number, not getting bCreatedAtLoad !");
    KDN_RETURN_OK;
  }
  CATUnicodeString usValue;
  // RefTable(0) goes with the 0 that SetCreatedAtLoad passes as last argument; the flags read from
  // RefTable(1) are written with 1. Reader and writer have to be changed together, or the flag is
  // written to one table and looked up in the other.
  HRESULT hr = FindNvAttr(RefTable(0), usPartNumber, LMI::CreatedAtLoadName(), &usValue);
  *pbCreatedAtLoad = SUCCEEDED(hr) ? LMI::IsTrueText(usValue) : 0;
  KDN_RETURN_OK;
}

// Keeps the flag under the product's current part number, the same key GetCreatedAtLoad uses.
HRESULT KDNLoadManager::SetCreatedAtLoad(const CATIProduct_var& spIProduct, const unsigned char& bValue) {
  KDN_DEBUG_SCOPE("KDNLoadManager::SetCreatedAtLoad");
  KDN_CHECK_VAR(spIProduct);
  const CATUnicodeString usPartNumber = spIProduct->GetPartNumber();
  // A product without a part number is skipped with S_OK, so success does not prove that the flag
  // was kept.
  if (usPartNumber.IsNull()) {
    KDN_TRACE("'", KDNTraceUtil::GetNodeString(spIProduct), "' has no part number, not setting bCreatedAtLoad !");
    KDN_RETURN_OK;
  }
  KDN_CHECK_HR(SetPsnNodeRefAttr(usPartNumber, LMI::CreatedAtLoadName(), LMI::BoolText(bValue), 0), "SetPsnNodeRefAttr");
  KDN_RETURN_OK;
}

// The key is the part number the product's link remembers, so the flag can still be found when the
// product's own number has changed since. Without such a number the answer is 0 with S_OK.
HRESULT KDNLoadManager::GetProcessOnlyDirectChildNodes(const CATIProduct_var& spIProduct, unsigned char* pbValue) {
  KDN_DEBUG_SCOPE("KDNLoadManager::GetProcessOnlyDirectChildNodes");
  if (!spIProduct) return KDNErrorUtil::NoInterfaceReturn("spIProduct", __FILE__, __LINE__);
  KDN_CHECK_ASSERT(pbValue != NULL);
  *pbValue = 0;
  KDNILinkToKdn_var spILinkToKdn(spIProduct);
  KDN_CHECK_VAR(spILinkToKdn);
  CATUnicodeString usPartNumber;
  HRESULT hr = spILinkToKdn->GetCatiaPartNumberForLink(&usPartNumber, FALSE, NULL);
  // A product whose link gives no number cannot have a flag under it, so this is an answer of 0
  // and not a failure. The matching setter does fail in this case.
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("spILinkToKdn->GetCatiaPartNumberForLink !");
    KDN_RETURN_OK;
  }
  // An empty key is refused, since every product without a number would otherwise read the same
  // entry.
  KDN_CHECK_ASSERT(usPartNumber != "");
  CATUnicodeString usValue;
  hr = FindNvAttr(RefTable(1), usPartNumber, LMI::ProcessOnlyDirectChildNodesName(), &usValue);
  *pbValue = SUCCEEDED(hr) ? LMI::IsTrueText(usValue) : 0;
  KDN_RETURN_OK;
}

// Writes under the link's part number, as the getter reads. Here a missing number is a failure,
// because the flag would be lost without the caller knowing.
HRESULT KDNLoadManager::SetProcessOnlyDirectChildNodes(const CATIProduct_var& spIProduct, unsigned char bValue) {
  KDN_DEBUG_SCOPE("KDNLoadManager::SetProcessOnlyDirectChildNodes");
  if (!spIProduct) return KDNErrorUtil::NoInterfaceReturn("spIProduct", __FILE__, __LINE__);
  KDNILinkToKdn_var spILinkToKdn(spIProduct);
  KDN_CHECK_VAR(spILinkToKdn);
  CATUnicodeString usPartNumber;
  KDN_CHECK_HR(spILinkToKdn->GetCatiaPartNumberForLink(&usPartNumber, FALSE, NULL),
               "spILinkToKdn->GetCatiaPartNumberForLink");
  KDN_CHECK_ASSERT(usPartNumber != "");
  KDN_CHECK_HR(SetPsnNodeRefAttr(usPartNumber, LMI::ProcessOnlyDirectChildNodesName(), LMI::BoolText(bValue), 1),
               "SetPsnNodeRefAttr");
  KDN_RETURN_OK;
}

// Finds the part number the link remembers and leaves the marking to the overload for part
// numbers, so the reasons are kept per part number and not per instance: two instances of one part
// share them.
HRESULT KDNLoadManager::SetSyncIsNecessary(const CATIProduct_var& spIProduct, KDNSyncReason SyncReasons,
                                           unsigned char bForceLoadingIfNecessary) {
  KDN_DEBUG_SCOPE("KDNLoadManager::SetSyncIsNecessary");
  CATUnicodeString usPartNumber;
  // bForceLoadingIfNecessary matters only for finding the part number; the marking itself does not
  // use it. If no number is found, nothing is marked and the failure goes to the caller.
  KDN_CHECK_HR(LinkPartNumberOfProduct(spIProduct, bForceLoadingIfNecessary, &usPartNumber),
               "spILinkToKdn->GetCatiaPartNumberForLink");
  KDN_TRACE("spIProduct:'", KDNTraceUtil::GetNodeString(spIProduct), "' / '", usPartNumber,
            "', bForceLoadingIfNecessary:'", static_cast<int>(bForceLoadingIfNecessary), "'");
  return SetSyncIsNecessary(usPartNumber, SyncReasons);
}

// Reads what SetSyncIsNecessary keeps for the same link part number. The 0 asks for the number
// without forced loading, so a query does not bring in documents. The answer is preset to 0 before
// anything can fail on the way to the number.
HRESULT KDNLoadManager::GetSyncIsNecessary(const CATIProduct_var& spIProduct, unsigned char* pbSyncIsNecessary,
                                           unsigned int* pSyncReasons) {
  KDN_DEBUG_SCOPE("KDNLoadManager::GetSyncIsNecessary");
  KDN_CHECK_ASSERT(pbSyncIsNecessary != NULL);
  *pbSyncIsNecessary = 0;
  CATUnicodeString usPartNumber;
  KDN_CHECK_HR(LinkPartNumberOfProduct(spIProduct, 0, &usPartNumber), "spILinkToKdn->GetCatiaPartNumberForLink");
  return GetSyncIsNecessary(usPartNumber, pbSyncIsNecessary, pSyncReasons);
}

// ---- 2D CATProducts, auxiliary files, archives --------------------------------------------------

HRESULT KDNLoadManager::GetIs2DCatProduct(const CATIProduct_var& spIProduct, unsigned char* pbIs2DCatProduct) {
  // Two sources are asked in turn: the PDM node of the product's file, and only if that does not
  // show a 2D CATProduct, the flag kept by SetIs2DCatProduct. A positive answer from the PDM node
  // wins over a kept flag of false.
  KDN_DEBUG_SCOPE("KDNLoadManager::GetIs2DCatProduct");
  KDN_CHECK_VAR(spIProduct);
  KDN_CHECK_ASSERT(pbIs2DCatProduct != NULL);
  *pbIs2DCatProduct = 0;
  KDNILinkToKdn_var spILinkToKdn(spIProduct);
  KDN_CHECK_VAR(spILinkToKdn);
  CATBoolean bExists = FALSE;
  KDNIPdmNode_var spIPdmNodeOnFile;
  HRESULT hr = spILinkToKdn->CatiaFilePdmNodeExists(&bExists, &spIPdmNodeOnFile, FALSE);
  // A failed search for the file node must not end the call, since a product without such a node
  // can still have the kept flag.
  KDNErrorUtil::ForgetError(hr);
  if (KDNInfoUtil::Is2DCatProduct(spIPdmNodeOnFile)) {
    *pbIs2DCatProduct = 1;
    KDN_RETURN_OK;
  }
  CATUnicodeString usPartNumber, usValue;
  // From here on the kept flag is the only source left, so a missing part number is a failure,
  // although *pbIs2DCatProduct already holds 0.
  KDN_CHECK_HR(spILinkToKdn->GetCatiaPartNumberForLink(&usPartNumber, FALSE, NULL),
               "spILinkToKdn->GetCatiaPartNumberForLink");
  KDN_CHECK_ASSERT(usPartNumber != "");
  hr = FindNvAttr(RefTable(1), usPartNumber, LMI::Is2DCatProductName(), &usValue);
  *pbIs2DCatProduct = SUCCEEDED(hr) ? LMI::IsTrueText(usValue) : 0;
  KDN_RETURN_OK;
}

// Sets only the kept flag, not the PDM node. Setting 0 therefore does not make GetIs2DCatProduct
// answer 0 for a product whose file node is itself a 2D CATProduct.
HRESULT KDNLoadManager::SetIs2DCatProduct(const CATIProduct_var& spIProduct, unsigned char bValue) {
  KDN_DEBUG_SCOPE("KDNLoadManager::SetIs2DCatProduct");
  KDN_CHECK_VAR(spIProduct);
  KDNILinkToKdn_var spILinkToKdn(spIProduct);
  KDN_CHECK_VAR(spILinkToKdn);
  CATUnicodeString usPartNumber;
  KDN_CHECK_HR(spILinkToKdn->GetCatiaPartNumberForLink(&usPartNumber, FALSE, NULL),
               "spILinkToKdn->GetCatiaPartNumberForLink");
  KDN_CHECK_ASSERT(usPartNumber != "");
  // The name written here has to stay the same text as the one LMI::Is2DCatProductName() gives,
  // because the getter looks the flag up through that function.
  KDN_CHECK_HR(SetPsnNodeRefAttr(usPartNumber, "Is2DCatProduct", LMI::BoolText(bValue), 1), "SetPsnNodeRefAttr");
  KDN_RETURN_OK;
}

// Gives three answers through two values: not set, set to false and set to true. *pbWasBomNode is
// written only if *pbIsSet becomes 1, so callers must test *pbIsSet first.
HRESULT KDNLoadManager::Get2DCatProdChildWasBomNode(const CATIProduct_var& spIProduct, unsigned char* pbIsSet,
                                                    unsigned char* pbWasBomNode) {
  KDN_DEBUG_SCOPE("KDNLoadManager::Get2DCatProdChildWasBomNode");
  KDN_CHECK_VAR(spIProduct);
  KDN_CHECK_ASSERT(pbIsSet != NULL);
  KDN_CHECK_ASSERT(pbWasBomNode != NULL);
  CATUnicodeString usFileName, usFileType;
  // The two names are not used further on. The call serves as a condition: a product whose
  // reference file name cannot be read fails here, before any look-up.
  KDN_CHECK_HR(KDNFileUtil::GetReferenceFileName(spIProduct, &usFileName, &usFileType),
               "KDNFileUtil::GetReferenceFileName");
  CATUnicodeString usPartNumber, usValue;
  KDN_CHECK_HR(LinkPartNumberOfProduct(spIProduct, 0, &usPartNumber), "spILinkToKdn->GetCatiaPartNumberForLink");
  HRESULT hr = FindNvAttr(RefTable(1), usPartNumber, "2DCatProdChildWasBomNode", &usValue);
  // A missing entry is a valid answer, reported as not set with S_OK, so that the caller can tell
  // it from a value of false.
  if (FAILED(hr)) {
    *pbIsSet = 0;
    KDN_RETURN_OK;
  }
  *pbIsSet = 1;
  *pbWasBomNode = LMI::IsTrueText(usValue);
  KDN_RETURN_OK;
}

// Keeps the value so that the getter then reports it as set, even if bValue is 0. To return to the
// state of not set, Unset2DCatProdChildWasBomNode has to be called.
HRESULT KDNLoadManager::Set2DCatProdChildWasBomNode(const CATIProduct_var& spIProduct, unsigned char bValue) {
  KDN_DEBUG_SCOPE("KDNLoadManager::Set2DCatProdChildWasBomNode");
  KDN_CHECK_VAR(spIProduct);
  CATUnicodeString usFileName, usFileType;
  KDN_CHECK_HR(KDNFileUtil::GetReferenceFileName(spIProduct, &usFileName, &usFileType),
               "KDNFileUtil::GetReferenceFileName");
  // The 0 stands for bLoadDocument, so the write does not ask for the document to be loaded; the 1
  // goes with RefTable(1), from which the getter reads.
  KDN_CHECK_HR(SetPsnNodeRefAttr(spIProduct, "2DCatProdChildWasBomNode", LMI::BoolText(bValue), 0, 1),
               "SetPsnNodeRefAttr");
  KDN_RETURN_OK;
}

// Removes the entry instead of writing false, because Get2DCatProdChildWasBomNode treats a missing
// entry and a false one differently.
HRESULT KDNLoadManager::Unset2DCatProdChildWasBomNode(const CATIProduct_var& spIProduct) {
  KDN_DEBUG_SCOPE("KDNLoadManager::Unset2DCatProdChildWasBomNode");
  CATUnicodeString usPartNumber;
  KDN_CHECK_HR(LinkPartNumberOfProduct(spIProduct, 0, &usPartNumber), "spILinkToKdn->GetCatiaPartNumberForLink");
  KDN_CHECK_HR(RemovePsnNodeRefAttr(usPartNumber, "2DCatProdChildWasBomNode", 1), "RemovePsnNodeRefAttr");
  KDN_RETURN_OK;
}

HRESULT KDNLoadManager::GetPsnReferenceIsAuxFile(const CATIProduct_var& spIProduct,
                                                 unsigned char* pbPsnReferenceIsAuxFile,
                                                 CATUnicodeString* pusAdditionalPdmPartType, unsigned char bTrace) {
  // Unlike most getters here, this fails if the mark was not set, and then leaves
  // *pbPsnReferenceIsAuxFile untouched. A caller that wants a missing mark to count as no has to
  // preset the value and drop the error, as SetPsnReferenceIsAuxFile does for its trace.
  KDN_DEBUG_SCOPE("KDNLoadManager::GetPsnReferenceIsAuxFile");
  KDN_CHECK_ASSERT(pbPsnReferenceIsAuxFile != NULL);
  CATUnicodeString usFileName, usFileType;
  KDN_CHECK_HR(KDNFileUtil::GetReferenceFileName(spIProduct, &usFileName, &usFileType),
               "KDNFileUtil::GetReferenceFileName");
  CATUnicodeString usPartNumber, usValue;
  KDN_CHECK_HR(LinkPartNumberOfProduct(spIProduct, 0, &usPartNumber), "spILinkToKdn->GetCatiaPartNumberForLink");
  HRESULT hr = FindNvAttr(RefTable(1), usPartNumber, LMI::IsAuxFileName(), &usValue);
  if (FAILED(hr)) {
    KDN_RETURN_FAIL;
  }
  *pbPsnReferenceIsAuxFile = LMI::IsTrueText(usValue);
  // The file name and type read above are used only for this trace, yet reading them is also a
  // condition of the call, since a failure there ends it.
  if (bTrace && KDNDebugUtil::IsTraceOn()) {
    KDN_TRACE("'", usFileName, "' (", usFileType, "): '", usValue, "' -> ", static_cast<int>(*pbPsnReferenceIsAuxFile));
  }
  // The part type is looked up only on request. If it is missing the whole call fails, although
  // the mark has already been written to the caller's variable; pass NULL if only the mark
  // matters.
  if (pusAdditionalPdmPartType) {
    hr = FindNvAttr(RefTable(1), usPartNumber, LMI::AdditionalPdmPartTypeName(), pusAdditionalPdmPartType);
    if (FAILED(hr)) {
      KDN_RETURN_FAIL;
    }
  }
  KDN_RETURN_OK;
}

// Keeps the auxiliary-file mark and the additional part type under one link part number. The old
// mark is read only for tracing and has no influence on what is written.
HRESULT KDNLoadManager::SetPsnReferenceIsAuxFile(const CATIProduct_var& spIProduct, unsigned char bValue,
                                                 const CATUnicodeString& usAdditionalPdmPartType,
                                                 unsigned char bTrace) {
  KDN_DEBUG_SCOPE("KDNLoadManager::SetPsnReferenceIsAuxFile");
  CATUnicodeString usFileName, usFileType;
  KDN_CHECK_HR(KDNFileUtil::GetReferenceFileName(spIProduct, &usFileName, &usFileType),
               "KDNFileUtil::GetReferenceFileName");
  if (bTrace && KDNDebugUtil::IsTraceOn()) {
    unsigned char bOld = 0;
    // The last 0 keeps the getter from writing its own trace line within this one, and NULL keeps
    // a missing part type from failing the read. For a product not marked before, bOld stays 0 and
    // the trace shows 0 -> 1 when the mark is set.
    HRESULT hr = GetPsnReferenceIsAuxFile(spIProduct, &bOld, NULL, 0);
    if (FAILED(hr)) {
      KDN_TRACE("'", usFileName, "' (", usFileType, "): the former auxiliary-file mark could not be read");
      KDNErrorUtil::ForgetError(hr);
    }
    KDN_TRACE("'", usFileName, "' (", usFileType, "): ", static_cast<int>(bOld), " -> ", static_cast<int>(bValue));
  }
  CATUnicodeString usPartNumber;
  KDN_CHECK_HR(LinkPartNumberOfProduct(spIProduct, 0, &usPartNumber), "spILinkToKdn->GetCatiaPartNumberForLink");
  HRESULT hrPartType = S_OK;
  // Both values are handed over in one call. The returned result decides whether this method
  // succeeds; the one for the part type comes back apart in hrPartType and is dropped, so a part
  // type that could not be kept does not undo or hide the mark.
  KDN_CHECK_HR(SetNvAttrPair(RefTable(1), usPartNumber, LMI::IsAuxFileName(), LMI::BoolText(bValue),
                             LMI::AdditionalPdmPartTypeName(), usAdditionalPdmPartType, &hrPartType),
               "SetPsnNodeRefAttr");
  KDNErrorUtil::ForgetError(hrPartType);
  KDN_RETURN_OK;
}

// Takes away both entries SetPsnReferenceIsAuxFile writes. Afterwards GetPsnReferenceIsAuxFile
// fails for this part number, which is not the same as a mark of false.
HRESULT KDNLoadManager::UnsetPsnReferenceIsAuxFile(const CATIProduct_var& spIProduct) {
  KDN_DEBUG_SCOPE("KDNLoadManager::UnsetPsnReferenceIsAuxFile");
  CATUnicodeString usPartNumber;
  KDN_CHECK_HR(LinkPartNumberOfProduct(spIProduct, 0, &usPartNumber), "spILinkToKdn->GetCatiaPartNumberForLink");
  HRESULT hr = RemovePsnNodeRefAttr(usPartNumber, "IsAuxFile", 1);
  // The result is dropped so that the part type is still removed if the mark was not there, and so
  // that removing a mark that was not set counts as success.
  KDNErrorUtil::ForgetError(hr);
  hr = RemovePsnNodeRefAttr(usPartNumber, "AdditionalPdmPartTypeForNonBom", 1);
  KDNErrorUtil::ForgetError(hr);
  KDN_RETURN_OK;
}

HRESULT KDNLoadManager::GetCatiaFileIsRvqArchiveRoot(const CATIProduct_var& spIProduct,
                                                     unsigned char* pbPsnReferenceIsRvqArchiveRoot,
                                                     CATUnicodeString* pusArchiveFileName) {
  // The root mark is kept by part number, while the content mark is kept by file name. This method
  // only finds the link's part number and hands the question to the overload for part numbers.
  KDN_DEBUG_SCOPE("KDNLoadManager::GetCatiaFileIsRvqArchiveRoot");
  KDN_CHECK_ASSERT(pbPsnReferenceIsRvqArchiveRoot != NULL);
  *pbPsnReferenceIsRvqArchiveRoot = 0;
  KDNILinkToKdn_var spILinkToKdn(spIProduct);
  KDN_CHECK_VAR(spILinkToKdn);
  CATUnicodeString usPartNumber;
  HRESULT hr = spILinkToKdn->GetCatiaPartNumberForLink(&usPartNumber, FALSE, NULL);
  // No number means no mark could have been kept, so the answer is 0 with S_OK. In this case
  // *pusArchiveFileName is not written.
  if (FAILED(hr) || usPartNumber.IsNull()) {
    KDNErrorUtil::ForgetError(hr);
    KDN_RETURN_OK;
  }
  return GetCatiaFileIsRvqArchiveRoot(usPartNumber, pbPsnReferenceIsRvqArchiveRoot, pusArchiveFileName);
}

// Marks a product as the root of an archive and, when setting, also marks the files of the root
// and its children as content of the same archive. Only the root mark decides the result; the
// content marks are best effort.
HRESULT KDNLoadManager::SetCatiaFileIsRvqArchiveRoot(const CATIProduct_var& spIProduct, const unsigned char& bValue,
                                                     const CATUnicodeString& usArchiveFileName) {
  KDN_DEBUG_SCOPE("KDNLoadManager::SetCatiaFileIsRvqArchiveRoot");
  KDNILinkToKdn_var spILinkToKdn(spIProduct);
  KDN_CHECK_VAR(spILinkToKdn);
  CATUnicodeString usPartNumber;
  KDN_CHECK_HR(spILinkToKdn->GetCatiaPartNumberForLink(&usPartNumber, FALSE, NULL),
               "spILinkToKdn->GetCatiaPartNumberForLink");
  KDN_CHECK_ASSERT(usPartNumber != "");
  KDN_CHECK_HR(SetCatiaFileIsRvqArchiveRoot(usPartNumber, bValue, usArchiveFileName), "SetCatiaFileIsRvqArchiveRoot");
  // The root's file is itself part of the archive, so its content mark follows bValue in both
  // directions. A product whose path cannot be read just gets no content mark.
  KDNErrorUtil::ForgetError(SetCatiaFileIsRvqArchiveContent(spIProduct, bValue, usArchiveFileName));
  // Only setting goes on to the children. When the root mark is cleared, the content marks of the
  // children stay as they are.
  if (!bValue) KDN_RETURN_OK;
  CATIProduct_var spIProductOnRoot(spIProduct);
  if (!spIProductOnRoot) KDN_RETURN_OK;
  CATListValCATBaseUnknown_var* pChildren = spIProductOnRoot->GetAllChildren("CATIProduct");
  if (pChildren) {
    // CATIA lists count from 1, so the last index is Size() itself.
    for (int i = 1; i <= pChildren->Size(); ++i) {
      CATIProduct_var spIProductOnChild((*pChildren)[i]);
      // Each child is handled on its own: one without a product interface is passed over, and one
      // whose mark fails does not keep the rest from being marked.
      if (!!spIProductOnChild)
        KDNErrorUtil::ForgetError(SetCatiaFileIsRvqArchiveContent(spIProductOnChild, bValue, usArchiveFileName));
    }
    // GetAllChildren hands the list over to its caller, so it is deleted here; without this it
    // would leak on each call.
    delete pChildren;
  }
  KDN_RETURN_OK;
}

HRESULT KDNLoadManager::GetCatiaFileIsRvqArchiveContent(const CATIProduct_var& spIProduct,
                                                        unsigned char* pbPsnReferenceIsRvqArchiveContent,
                                                        CATUnicodeString* pusArchiveFileName) {
  // Looks the mark up by the product's file name, so instances that show the same file give the
  // same answer. Unlike the root query, a product whose name cannot be found gives a failure and
  // not an answer of 0.
  KDN_DEBUG_SCOPE("KDNLoadManager::GetCatiaFileIsRvqArchiveContent");
  KDN_CHECK_ASSERT(pbPsnReferenceIsRvqArchiveContent != NULL);
  CATUnicodeString usFileName;
  KDN_CHECK_HR(LmArchiveMarkFileName(spIProduct, &usFileName), "KDNArchiveUtil::GetProductFullPathAndType");
  KDN_CHECK_HR(GetCatiaFileIsRvqArchiveContent(usFileName, pbPsnReferenceIsRvqArchiveContent, pusArchiveFileName),
               "GetCatiaFileIsRvqArchiveContent");
  KDN_RETURN_OK;
}

// Marks one file and does not go down to children; SetCatiaFileIsRvqArchiveRoot calls this for the
// root and for each child.
HRESULT KDNLoadManager::SetCatiaFileIsRvqArchiveContent(const CATIProduct_var& spIProduct, const unsigned char& bValue,
                                                        const CATUnicodeString& usArchiveFileName) {
  KDN_DEBUG_SCOPE("KDNLoadManager::SetCatiaFileIsRvqArchiveContent");
  CATUnicodeString usFileName;
  KDN_CHECK_HR(LmArchiveMarkFileName(spIProduct, &usFileName), "KDNArchiveUtil::GetProductFullPathAndType");
  KDN_CHECK_HR(SetCatiaFileIsRvqArchiveContent(usFileName, bValue, usArchiveFileName),
               "SetCatiaFileIsRvqArchiveContent");
  KDN_RETURN_OK;
}

// ---- the file of a product ----------------------------------------------------------------------

HRESULT KDNLoadManager::GetPdmFile(const KDNIPdmUpdCtx_var& spIPdmUpdCtx, const CATUnicodeString& usPartNumber,
                                   const CATUnicodeString& usFileName, const CATUnicodeString& usFileExtension,
                                   KDNIPdmNode_var* pspIPdmNodeOnFile, KDNSpecialLinkInfo SpecialLinkInfo) {
  // Searches by part number first and by file name second. A file found only by its name may have
  // to pass a further test of its part number. On failure *pspIPdmNodeOnFile is empty.
  KDN_DEBUG_SCOPE("KDNLoadManager::GetPdmFile");
  KDN_CHECK_ASSERT(usFileName != "");
  KDN_CHECK_ASSERT(usFileExtension != "");
  KDN_CHECK_ASSERT(pspIPdmNodeOnFile != NULL);
  *pspIPdmNodeOnFile = NULL_var;
  CATUnicodeString usFullFileName = usFileName;
  // The look-up needs the name with its extension: Bracket with extension CATPart becomes
  // Bracket.CATPart, while a name that already has the extension is not given a second one.
  if (!KDNFileUtil::FileHasExtension(usFileName, usFileExtension)) usFullFileName.Append(".").Append(usFileExtension);
  if (!usPartNumber.IsNull()) {
    HRESULT hr = GetPdmFileForPartNumber(spIPdmUpdCtx, usPartNumber, pspIPdmNodeOnFile, SpecialLinkInfo);
    // Success without a node counts as a miss, so both the result and the node have to be tested
    // before the search by file name is skipped.
    if (SUCCEEDED(hr) && !!*pspIPdmNodeOnFile) KDN_RETURN_OK;
    KDNErrorUtil::ForgetError(hr);
    *pspIPdmNodeOnFile = NULL_var;
  }
  // SpecialLinkInfo applies only to the search by part number; the search by file name uses the
  // default kind of link.
  HRESULT hr = GetPdmFileForFileName(spIPdmUpdCtx, usFullFileName, pspIPdmNodeOnFile, LINK_INFO_DEFAULT);
  if (FAILED(hr) || !*pspIPdmNodeOnFile) {
    *pspIPdmNodeOnFile = NULL_var;
    // Success without a node is turned into a failure, so a caller that gets success can use the
    // node.
    if (SUCCEEDED(hr)) KDN_RETURN_FAIL;
    return hr;
  }
  // Where native file names are independent of part numbers, a matching file name does not prove
  // that the file belongs to this part number, so the number is compared as well. A hit by part
  // number has returned above and is not tested.
  if (KDNPdmSessionUtil::IndependentNativeFileName() && !usPartNumber.IsNull()) {
    CATUnicodeString usSetting;
    // The site may write the value in any letter case ("false", "FALSE").
    const bool bCheckOff = KDNSchemaUtil::SettingExists("CheckForChangedCatiaPartNumberSinceLoad", &usSetting, 0) &&
                           usSetting.Compare("false") != 0;
    // A missing setting leaves the comparison on; only a setting of false turns it off.
    if (!bCheckOff) {
      CATUnicodeString usPartNumberAtLoad;
      hr = KDNInfoUtil::GetCatiaPartNumberFromPdm(*pspIPdmNodeOnFile, &usPartNumberAtLoad, FALSE, TRUE);
      if (FAILED(hr)) {
        *pspIPdmNodeOnFile = NULL_var;
        KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaPartNumberFromPdm");
      }
      KDN_TRACE("usPartNumber:'", usPartNumber, "' / usOrigPartNumberAtLoad:'", usPartNumberAtLoad, "'");
      // For example, a part loaded as P1 from Bracket.CATPart is renamed to P2. The search for P2
      // finds nothing and the one for Bracket.CATPart finds the node, but PDM gives P1 for it. P2
      // and P1 differ, so the node is not taken for the renamed part.
      if (usPartNumber != usPartNumberAtLoad) {
        KDN_TRACE("part number has changed since load");
        // A failure hands out no node.
        *pspIPdmNodeOnFile = NULL_var;
        KDN_RETURN_FAIL;
      }
    }
  }
  KDN_RETURN_OK;
}

HRESULT KDNLoadManager::GetPdmFile(const KDNIPdmUpdCtx_var& spIPdmUpdCtx, const CATIProduct_var& spIProduct,
                                   KDNIPdmNode_var* pspIPdmNodeOnFile, KDNSpecialLinkInfo SpecialLinkInfo,
                                   unsigned char bTrace) {
  // Collects the part number, file name and type of the product and passes them to the overload
  // that searches by names. The node type serves there as the file extension.
  KDN_DEBUG_SCOPE("KDNLoadManager::GetPdmFile");
  if (!spIProduct) return KDNErrorUtil::NoInterfaceReturn("spIProduct", __FILE__, __LINE__);
  KDN_CHECK_ASSERT(pspIPdmNodeOnFile != NULL);
  *pspIPdmNodeOnFile = NULL_var;
  KDNIPsnNode_var spPsnNodeOnProduct(spIProduct);
  KDN_CHECK_VAR(spPsnNodeOnProduct);
  CATUnicodeString usNodeType, usFileName, usComponentName, usSpecType;
  HRESULT hr = spPsnNodeOnProduct->GetPsnNodeType(&usNodeType, &usFileName, &usComponentName, &usSpecType);
  // A failure to read the type is not final at once: it is traced and dropped, and the tests
  // further down decide whether the names are enough for a search.
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "spPsnNodeOnProduct->GetPsnNodeType");
    KDNErrorUtil::ForgetError(hr);
  }
  CATUnicodeString usPartNumber;
  if ((usNodeType.Compare("CATPart") != 0 || usNodeType.Compare("CATProduct") != 0) &&
      spIProduct->IsReference() != S_OK) {
    // For an instance of a CATPart or CATProduct the number of the reference is the one to search
    // with. If there is no reference product, the number stays empty and only the file name is
    // searched.
    CATIProduct_var spIProductOnReference = spIProduct->GetReferenceProduct();
    if (!!spIProductOnReference) {
      usPartNumber = spIProductOnReference->GetPartNumber();
      const CATUnicodeString usOwnPartNumber = spIProduct->GetPartNumber();
      // If the instance says P1 and its reference P2, the user gets a message about the ghost link
      // and the search goes on with P2. An empty number on either side is no mismatch.
      if (!usOwnPartNumber.IsNull() && !usPartNumber.IsNull() && usOwnPartNumber != usPartNumber) {
        // The information list takes the warning over.
        HRESULT hrList = KDNGlobVarsUtil::AddMessageToInfoListDialog(
            KDNMessageUtil::GhostLinkDeleted(usPartNumber, usOwnPartNumber), 1);
        KDNErrorUtil::ForgetError(hrList);
      }
    }
  } else {
    usPartNumber = spIProduct->GetPartNumber();
  }
  // If file information belongs in the performance log, error tracing is enough for the line below
  // to be written; otherwise full tracing has to be on.
  const bool bTraceOn = LogsFileInfoInPerfLog() ? KDNDebugUtil::IsErrorTraceOn() : KDNDebugUtil::IsTraceOn();
  if (bTrace && bTraceOn)
    KDNDebugUtil::WriteLine("KDNLoadManager::GetPdmFile -> usPartNumber:'", usPartNumber, "', usFileName:'", usFileName,
                            "', usFileExtension:'", usNodeType, "'");
  // Gives up early only if both names are empty. One empty name goes on to the search.
  if (usFileName.IsNull() && usPartNumber.IsNull()) KDN_RETURN_FAIL;
  // An empty file name or type is refused by the look-up by names, whose
  // error is the one this look-up reports.
  hr = GetPdmFile(spIPdmUpdCtx, usPartNumber, usFileName, usNodeType, pspIPdmNodeOnFile, SpecialLinkInfo);
  if (FAILED(hr)) {
    *pspIPdmNodeOnFile = NULL_var;
    // If an error object belongs to the result, the result is returned unchanged so that the
    // caller can still get at that error. The object is fetched only to see whether it exists, so
    // its reference is given back at once.
    if (CATError* pError = CATError::CATGetLastError(hr)) {
      pError->Release();
      return hr;
    }
    return KDN_SILENT_FIND_ERROR("GetPdmFile");
  }
  KDN_RETURN_OK;
}

HRESULT KDNLoadManager::GetPartFromFileName(const KDNIPdmUpdCtx_var& spIPdmUpdCtx, const CATUnicodeString& usFileName,
                                            KDNIPdmNode_var* pspIPdmNodeOnPart) {
  // Turns the file name into a PDM object name and searches the part under that name. The node is
  // empty whenever the call fails.
  KDN_DEBUG_SCOPE("KDNLoadManager::GetPartFromFileName");
  KDN_CHECK_ASSERT(usFileName != "");
  KDN_CHECK_ASSERT(pspIPdmNodeOnPart != NULL);
  *pspIPdmNodeOnPart = NULL_var;
  CATUnicodeString usPdmObjName;
  KDN_CHECK_HR(KDNInfoUtil::GetPdmFileObjInfo(usFileName, &usPdmObjName), "KDNInfoUtil::GetPdmFileObjInfo");
  // While the object is being duplicated the search is refused even if the part exists, so a
  // failure here does not prove that there is no part. Without an update context this test is
  // skipped.
  if (!!spIPdmUpdCtx && spIPdmUpdCtx->GetIsBeingDuplicated(usPdmObjName)) {
    KDN_TRACE("KDNLoadManager::GetPartFromFileName -> ",
              "is being duplicated -> PDM part object should not be retrieved.");
    KDN_RETURN_FAIL;
  }
  HRESULT hr = GetPdmPartForPdmObjName(spIPdmUpdCtx, usPdmObjName, pspIPdmNodeOnPart, 0);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    *pspIPdmNodeOnPart = NULL_var;
    // The original error is replaced by a silent one, because finding no part is an expected
    // outcome for callers that only try.
    return KDN_SILENT_FIND_ERROR("GetPdmPartForPdmObjName");
  }
  KDN_RETURN_OK;
}

HRESULT KDNLoadManager::GetFileFromEditorItf(const KDNIPdmUpdCtx_var& spIPdmUpdCtx,
                                             const CATIEditor_var& spIEditorOnCatDoc,
                                             KDNIPdmNode_var* pspIPdmNodeOnFile) {
  // Searches the file node for the document open in an editor, by way of its file name and PDM
  // object name. It follows the same steps as GetPartFromFileName, but ends at the file instead of
  // the part.
  KDN_DEBUG_SCOPE("KDNLoadManager::GetFileFromEditorItf");
  if (!spIEditorOnCatDoc) return KDNErrorUtil::NoInterfaceReturn("spIEditorOnCatDoc", __FILE__, __LINE__);
  KDN_CHECK_ASSERT(pspIPdmNodeOnFile != NULL);
  *pspIPdmNodeOnFile = NULL_var;
  CATUnicodeString usFileName, usPdmObjName;
  KDN_CHECK_HR(KDNFileUtil::GetFileName(spIEditorOnCatDoc, &usFileName), "KDNFileUtil::GetFileName");
  KDN_CHECK_HR(KDNInfoUtil::GetPdmFileObjInfo(usFileName, &usPdmObjName), "KDNInfoUtil::GetPdmFileObjInfo");
  // The same refusal as for parts has to be made here, since this method does not go through
  // GetPartFromFileName.
  if (!!spIPdmUpdCtx && spIPdmUpdCtx->GetIsBeingDuplicated(usPdmObjName)) {
    KDN_TRACE("KDNLoadManager::GetFileFromEditorItf -> ",
              "is being duplicated -> PDM file object should not be retrieved.");
    KDN_RETURN_FAIL;
  }
  HRESULT hr = GetPdmFileForPdmObjName(spIPdmUpdCtx, usPdmObjName, pspIPdmNodeOnFile, 0, LINK_INFO_DEFAULT);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    *pspIPdmNodeOnFile = NULL_var;
    return KDN_SILENT_FIND_ERROR("GetPdmFileForPdmObjName");
  }
  KDN_RETURN_OK;
}

HRESULT KDNLoadManager::GetPartFromEditorItf(const KDNIPdmUpdCtx_var& spIPdmUpdCtx,
                                             const CATIEditor_var& spIEditorOnCatDoc,
                                             KDNIPdmNode_var* pspIPdmNodeOnPart) {
  // Takes only the file name from the editor and leaves the rest to GetPartFromFileName, including
  // the test for objects being duplicated.
  KDN_DEBUG_SCOPE("KDNLoadManager::GetPartFromEditorItf");
  if (!spIEditorOnCatDoc) return KDNErrorUtil::NoInterfaceReturn("spIEditorOnCatDoc", __FILE__, __LINE__);
  KDN_CHECK_ASSERT(pspIPdmNodeOnPart != NULL);
  *pspIPdmNodeOnPart = NULL_var;
  CATUnicodeString usFileName;
  KDN_CHECK_HR(KDNFileUtil::GetFileName(spIEditorOnCatDoc, &usFileName), "KDNFileUtil::GetFileName");
  HRESULT hr = GetPartFromFileName(spIPdmUpdCtx, usFileName, pspIPdmNodeOnPart);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    *pspIPdmNodeOnPart = NULL_var;
    // All failures of the search become the silent one here, so a caller can no longer tell an
    // object being duplicated from a part that was not found.
    return KDN_SILENT_FIND_ERROR("GetPartFromFileName");
  }
  KDN_RETURN_OK;
}

// ---- renames of product nodes -------------------------------------------------------------------

HRESULT KDNLoadManager::UpdatePsnNodeToPdmObjLinks(const CATIProduct_var& spIProductOnPsnNode,
                                                   const KDNIPdmNode_var& spIPdmNodeOnPart,
                                                   const KDNIPdmNode_var& spIPdmNodeOnFile) {
  // Brings the links of a product node in line with its present part number, which is read here,
  // so the rename has to be done before the call. Part number, file name and document are updated
  // in turn; a failing step ends the call and leaves the earlier ones in place.
  KDN_DEBUG_SCOPE("KDNLoadManager::UpdatePsnNodeToPdmObjLinks");
  if (!spIProductOnPsnNode) return KDNErrorUtil::NoInterfaceReturn("spIProductOnPsnNode", __FILE__, __LINE__);
  if (!spIPdmNodeOnPart) return KDNErrorUtil::NoInterfaceReturn("spIPdmNodeOnPartObj", __FILE__, __LINE__);
  const CATUnicodeString usPartNumber = spIProductOnPsnNode->GetPartNumber();
  CATUnicodeString usFileName;
  // File names are linked only where they are independent of part numbers. Otherwise usFileName
  // stays empty, which makes both branches below pass over the file-name link.
  if (KDNPdmSessionUtil::IndependentNativeFileName()) {
    HRESULT hr = KDNFileUtil::GetFileName(spIProductOnPsnNode, &usFileName);
    if (FAILED(hr)) {
      KDN_CHECK_HR_TRACE(hr, "KDNFileUtil::GetFileName");
      KDNErrorUtil::ForgetError(hr);
      // An unreadable file name costs only the file-name link; the links by part number and
      // document are still updated.
      usFileName = "";
    }
  }
  const char* const pcContext = "KDNLoadManager::UpdatePsnNodeToPdmObjLinks";
  KDN_CHECK_HR(UpdatePartNumberToPartLink(usPartNumber, spIPdmNodeOnPart->GetPdmKey()), "UpdatePartNumberToPartLink");
  // No file node means that the part has no file now. The old links are removed instead of left
  // alone, since a search by this part number or file name could otherwise still lead to the
  // former file.
  if (!spIPdmNodeOnFile) {
    KDN_CHECK_HR(RemovePartNumberToFileLink(usPartNumber, pcContext, TRUE, LINK_INFO_DEFAULT),
                 "RemovePartNumberToFileLink");
    if (!usFileName.IsNull())
      KDN_CHECK_HR(RemoveFileNameToFileLink(usFileName, pcContext, TRUE, LINK_INFO_DEFAULT),
                   "RemoveFileNameToFileLink");
  } else {
    KDN_CHECK_HR(UpdatePartNumberToFileLink(usPartNumber, spIPdmNodeOnFile->GetPdmKey(), pcContext, LINK_INFO_DEFAULT),
                 "UpdatePartNumberToFileLink");
    if (!usFileName.IsNull())
      KDN_CHECK_HR(UpdateFileNameToFileLink(usFileName, spIPdmNodeOnFile->GetPdmKey(), pcContext, LINK_INFO_DEFAULT),
                   "UpdateFileNameToFileLink");
  }
  CATDocument* pDocument = nullptr;
  KDN_CHECK_HR(KDNPsnTreeUtil::GetDocumentPtrFromPsnNode(spIProductOnPsnNode, &pDocument, 0, 0),
               "KDNPsnTreeUtil::GetDocumentPtrFromPsnNode");
  // The document has links of its own, so they are updated too; searches through the document
  // would otherwise keep the former part and file.
  KDN_CHECK_HR(UpdateCatDocToPdmObjLinks(pDocument, spIPdmNodeOnPart, spIPdmNodeOnFile), "UpdateCatDocToPdmObjLinks");
  KDN_RETURN_OK;
}

// ---- instance infos of a relation whose parent changed ------------------------------------------

HRESULT KDNLoadManager::RemoveOldParentNumberInstanceInfos(const CATUnicodeString& usInstanceInfo,
                                                           const CATUnicodeString& usPdmRelKey) {
  // Forgets all instance infos of a relation if they were recorded under another parent part
  // number than the one in usInstanceInfo. It only removes; adding the new info is left to the
  // caller.
  KDN_DEBUG_SCOPE("KDNLoadManager::RemoveOldParentNumberInstanceInfos");
  // The change is noted before anything is examined, so it is noted even when the method then
  // finds nothing to remove.
  NoteChange();
  KDNHashTableStringListValue* pInstanceInfos = nullptr;
  // A relation without recorded infos has nothing out of date, so this is success, and the error
  // left by the look-up is cleared.
  if (FAILED(GetPdmKeyStringListAttrPtr(usPdmRelKey, &m_PdmRelKeyToInstanceInfoHashTable, &pInstanceInfos, 0)) ||
      !pInstanceInfos) {
    CATError::CATCleanLastError();
    KDN_RETURN_OK;
  }
  // Infos is a list of its own, so the loop below does not depend on the table's list while
  // entries are being removed.
  const CATListValCATUnicodeString Infos = pInstanceInfos->GetValues();
  if (Infos.Size() == 0) KDN_RETURN_OK;
  // Only an instance info of exactly one parent part number and one instance
  // name is compared; any other form leaves the relation's instances alone.
  CATListValCATUnicodeString RecordedPieces, NewPieces;
  // The first recorded info stands for the whole relation; the parents of the others are not
  // compared.
  KDN_CHECK_HR(KDNStringUtil::ConvertStringToList(Infos[1], LMI::SlashText(), &RecordedPieces),
               "KDNStringUtil::ConvertStringToList");
  if (RecordedPieces.Size() != 2) KDN_RETURN_OK;
  KDN_CHECK_HR(KDNStringUtil::ConvertStringToList(usInstanceInfo, LMI::SlashText(), &NewPieces),
               "KDNStringUtil::ConvertStringToList");
  // With A/Bolt.1 recorded, a new B/Bolt.1 has another parent, so the infos are removed. A new
  // A/Bolt.2 has the same parent A, and they stay, although the instance name differs.
  if (NewPieces.Size() != 2 || RecordedPieces[1] == NewPieces[1]) KDN_RETURN_OK;
  // The two tables hold the same pairs in opposite directions, so both are cleared. If only the
  // relation's list went, the old instance infos would still lead to this relation.
  for (int i = 1; i <= Infos.Size(); ++i) KDNHashTableUtil::Remove(Infos[i], &m_InstanceInfoToPdmRelHashTable, 1, 1);
  KDNHashTableUtil::Remove(usPdmRelKey, &m_PdmRelKeyToInstanceInfoHashTable, 1, 1);
  KDN_RETURN_OK;
}
