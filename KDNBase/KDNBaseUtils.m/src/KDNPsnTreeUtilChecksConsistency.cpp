// Services on the CATIA product structure: the consistency of the documents
// an update writes with their PDM file objects (file name, part number), and
// their repair.

#include "CATDocument.h"
#include "CATErrorMacros.h"
#include "CATIPersistent.h"
#include "CATIProduct.h"
#include "CATMsgCatalog.h"
#include "KDNCatiaFileClass.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHashTableNvSetValue.h"
#include "KDNHashTablePsnNodeForUpdateValue.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNIPsnNode.h"
#include "KDNInfoUtil.h"
#include "KDNMessageType.h"
#include "KDNMessageUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPromptUtil.h"
#include "KDNPsnNodeForUpdate.h"
#include "KDNPsnTreeUtil.h"
#include "KDNSyncUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNTraceUtil.h"

namespace kdn_psntree_consistency {

// Saves a document through its persistence: under its own name, or under a
// new one that becomes its name. The persistence throws what it cannot
// write; that is a failed save, so that a repair whose file was not written
// is never taken for one.
HRESULT SaveThroughPersistence(const CATIPersistent_var& spIPersistent, const CATUnicodeString* pusNewStorageName) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::RepairPsnNodeConsistency save");
  // The outcome is kept in a flag and returned after CATEndTry, so that no path leaves the try
  // block early.
  bool bSaved = true;
  CATTry {
    if (pusNewStorageName)
      spIPersistent->SaveAs(pusNewStorageName->ConvertToStdString().c_str(), 0);
    else
      spIPersistent->Save();
  }
  CATCatch(CATError, pError) {
    bSaved = false;
    KDN_TRACE("the document could not be saved: ", pError ? pError->GetNLSMessage() : CATUnicodeString());
    // The message is read before the caught error is released, as the pointer must not be used
    // afterwards.
    if (pError) pError->Release();
  }
  // Anything thrown that is not a CATError also counts as a failed save, but there is no message
  // to trace.
  CATCatchOthers { bSaved = false; }
  CATEndTry;
  return bSaved ? S_OK : E_FAIL;
}

// Reads one check option as text. A null table, an option that is not set and an option set to
// nothing all give an empty string, so callers can treat "empty" as "not configured" without
// further tests.
CATUnicodeString Option(const KDNHashTableNvSetValue* pCheckOptions, const char* pszName) {
  CATUnicodeString usValue;
  if (pCheckOptions && FAILED(pCheckOptions->GetValue(pszName, &usValue))) {
    KDNErrorUtil::ForgetError(E_FAIL);
    usValue = CATUnicodeString();
  }
  return usValue;
}

// Builds the text from the KDNUserMessages catalog. The catalog text refers to its parameters by
// position, so the order in the callers' arrays has to fit the message.
CATUnicodeString Description(const char* pszKey, const CATUnicodeString* pParams, int iCount) {
  return CATMsgCatalog::BuildMessage("KDNUserMessages", pszKey, pParams, iCount, CATUnicodeString());
}

// The gate of both comparisons: true when the comparison is not made.
bool Passes(const CATUnicodeString& usCatiaFileName, const KDNHashTableNvSetValue* pCheckOptions,
            const KDNIPdmUpdCtx_var& spIPdmUpdCtx) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::CheckGate");
  // Without this option every file name is compared. With the prefix "PX_", "PX_100.CATPart" goes
  // on to the comparison, while "AB_1.CATPart" is passed over. The match is exact, including upper
  // and lower case.
  const CATUnicodeString usPrefix = Option(pCheckOptions, "IfFileNamePrefixEq");
  bool bPrefixMatches = true;
  if (usPrefix.GetLengthInChar() > 0) {
    const std::u16string& name = usCatiaFileName.GetUnits();
    const std::u16string& prefix = usPrefix.GetUnits();
    bPrefixMatches = name.size() >= prefix.size() && name.compare(0, prefix.size(), prefix) == 0;
    if (!bPrefixMatches) KDN_TRACE("'", usCatiaFileName, "' has the wrong prefix: not performing the check");
  }
  // This exclusion applies whatever the prefix test gave. Without an update context the process is
  // not taken for a duplicate, and only the prefix decides.
  if (Option(pCheckOptions, "ExcludeContext") == "Duplicate" && !!spIPdmUpdCtx && spIPdmUpdCtx->IsInDuplicateProcess())
    return true;
  return !bPrefixMatches;
}

// Holds both sides of a comparison. The first two members are read from the CATIA document by
// ReadCatiaSide, the others from PDM. usHasFile is compared as text with "true" and "false", and
// it is empty when PDM gave no value.
struct Values {
  CATUnicodeString usPartNumber, usCatiaFileName, usPdmPartNumber, usPdmFileName, usHasFile, usVersion,
      usPrevGenPartNumber, usPrevGenFileName, usPrevGenVersion;
};

// Reads part number and file name from the reference. Both are cleared first, because the function
// runs a second time after a repair and must not leave old values behind. It returns no error:
// what cannot be read stays empty and is only traced.
void ReadCatiaSide(const CATIProduct_var& spIProduct, bool bIsInstance, Values& v) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::CheckPsnNodeConsistency");
  v.usPartNumber = CATUnicodeString();
  v.usCatiaFileName = CATUnicodeString();
  CATIProduct_var spReference = spIProduct;
  // The file belongs to the reference, so an instance is resolved first. The handle is reset
  // before the call so that a failure cannot leave the instance in its place.
  if (bIsInstance) {
    spReference = NULL_var;
    const HRESULT hr = KDNPsnTreeUtil::GetReferencePsnNode(spIProduct, &spReference, FALSE, FALSE, FALSE);
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE("cannot retrieve reference of '", KDNTraceUtil::GetPsnPathToRootString(spIProduct), "'");
    }
  }
  if (!spReference) return;
  v.usPartNumber = spReference->GetPartNumber();
  const HRESULT hr = KDNFileUtil::GetFileName(spReference, &v.usCatiaFileName);
  // A missing file name does not discard the part number read just before.
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "KDNFileUtil::GetFileName");
    KDNErrorUtil::ForgetError(hr);
    v.usCatiaFileName = CATUnicodeString();
  }
}

}  // namespace kdn_psntree_consistency

using namespace kdn_psntree_consistency;

// Finds the prompt style for a check point, with the specific option before the general one. For
// "BeforePdmSync" it reads "PromptStyle-BeforePdmSync" and, if that is empty, "PromptStyle". An
// empty result means that no prompt is shown.
CATUnicodeString KDNPsnTreeUtil::GetPromptStyle(const KDNHashTableNvSetValue* pCheckOptions,
                                                const CATUnicodeString& usCalledAtCheckPoint) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::GetPromptStyle");
  if (!pCheckOptions) {
    KDN_TRACE("no check options");
    return CATUnicodeString();
  }
  CATUnicodeString usName = "PromptStyle-";
  usName.Append(usCalledAtCheckPoint);
  CATUnicodeString usStyle = Option(pCheckOptions, usName.ConvertToStdString().c_str());
  if (usStyle.GetLengthInChar() == 0) usStyle = Option(pCheckOptions, "PromptStyle");
  return usStyle;
}

// Compares the document's file name with the one PDM leads us to expect. The two outputs are
// written only on a mismatch, and a comparison that is not made leaves them alone, so the caller
// has to preset the flag to 1.
HRESULT KDNPsnTreeUtil::DoCatiaFileNameEqPdmFileNameCheck(
    const CATUnicodeString& usPartNumber, const CATUnicodeString& usCatiaFileName, const CATUnicodeString& usPdmFileName,
    const CATUnicodeString& usHasFile, const CATUnicodeString& usPrevGenFileName, const CATUnicodeString& usPrevGenPartNumber,
    const CATUnicodeString& usPrevGenVersion, const KDNHashTableNvSetValue* pCheckOptions,
    const KDNIPdmUpdCtx_var& spIPdmUpdCtx, unsigned char* pbIsConsistent, CATUnicodeString* pusInconsistencyNlsDescription) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::DoCatiaFileNameEqPdmFileNameCheck");
  KDN_CHECK_ASSERT(pbIsConsistent != NULL);
  KDN_CHECK_ASSERT(pusInconsistencyNlsDescription != NULL);
  KDN_CHECK_ASSERT(pCheckOptions != NULL);
  if (Passes(usCatiaFileName, pCheckOptions, spIPdmUpdCtx)) KDN_RETURN_OK;
  // With a file in PDM its name is expected, unless the previous generation has a different one.
  // If PDM holds "A.CATPart" and the previous generation "B.CATPart", then "B.CATPart" passes and
  // "A.CATPart" is reported.
  if (usHasFile == "true" && usPdmFileName.GetLengthInChar() > 0) {
    CATUnicodeString usExpected = usPdmFileName;
    if (usPrevGenFileName.GetLengthInChar() > 0 && usPrevGenFileName != usPdmFileName) {
      KDN_TRACE("the previous generation's file name '", usPrevGenFileName, "' is expected");
      usExpected = usPrevGenFileName;
    }
    if (usCatiaFileName != usExpected) {
      *pbIsConsistent = 0;
      // The description names the file name that was expected.
      const CATUnicodeString Params[2] = {usCatiaFileName, usExpected};
      *pusInconsistencyNlsDescription = Description("DifferentCatiaFileNameAndPdmFileName", Params, 2);
    }
    KDN_RETURN_OK;
  }
  // Here PDM has no file or no file name, so only the previous generation can give an expected
  // name. If that is empty too, the node passes.
  if (usPrevGenFileName.GetLengthInChar() > 0 && usCatiaFileName != usPrevGenFileName) {
    *pbIsConsistent = 0;
    // This message also names the version of the previous generation, between the two file names.
    const CATUnicodeString Params[3] = {usCatiaFileName, usPrevGenVersion, usPrevGenFileName};
    *pusInconsistencyNlsDescription = Description("DifferentCatiaFileNameAndPrevGenPdmFileName", Params, 3);
  }
  KDN_RETURN_OK;
}

// Compares the part number with the document's own file name without its extension: "P100" fits
// "P100.CATPart", but not "P100_A.CATPart". The PDM arguments are not used; they keep the
// parameter list equal to that of the file name check, so both can be called alike. As there, the
// outputs are written only on a mismatch.
HRESULT KDNPsnTreeUtil::DoCatiaPartNumberEqFileNameCheck(
    const CATUnicodeString& usPartNumber, const CATUnicodeString& usCatiaFileName, const CATUnicodeString& usPdmFileName,
    const CATUnicodeString& usHasFile, const CATUnicodeString& usPrevGenFileName, const CATUnicodeString& usPrevGenPartNumber,
    const CATUnicodeString& usPrevGenVersion, const KDNHashTableNvSetValue* pCheckOptions,
    const KDNIPdmUpdCtx_var& spIPdmUpdCtx, unsigned char* pbIsConsistent, CATUnicodeString* pusInconsistencyNlsDescription) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::DoCatiaPartNumberEqFileNameCheck");
  KDN_CHECK_ASSERT(pbIsConsistent != NULL);
  KDN_CHECK_ASSERT(pusInconsistencyNlsDescription != NULL);
  KDN_CHECK_ASSERT(pCheckOptions != NULL);
  if (Passes(usCatiaFileName, pCheckOptions, spIPdmUpdCtx)) KDN_RETURN_OK;
  CATUnicodeString usBaseName;
  // A name that cannot be split is returned as an error and not reported as an inconsistency.
  KDN_CHECK_HR(KDNFileUtil::GetFileNameWithoutExtension(usCatiaFileName, &usBaseName),
               "KDNFileUtil::GetFileNameWithoutExtension");
  if (usPartNumber != usBaseName) {
    *pbIsConsistent = 0;
    const CATUnicodeString Params[2] = {usPartNumber, usBaseName};
    *pusInconsistencyNlsDescription = Description("DifferentPartNumberAndFileName", Params, 2);
  }
  KDN_RETURN_OK;
}

// Brings the document in line with PDM: it sets the part number, saves the file under the expected
// name in the exchange folder and, for an instance, saves the father's document too. The test for
// a name clash comes before the first change, so a repair refused for that reason leaves the
// document as it was.
HRESULT KDNPsnTreeUtil::RepairPsnNodeConsistency(const CATIProduct_var& spIProduct,
                                                 const CATUnicodeString& usPdmPartNumber,
                                                 const CATUnicodeString& usPdmFileName,
                                                 const CATUnicodeString& usPrevGenPartNumber,
                                                 const CATUnicodeString& usPrevGenFileName,
                                                 const unsigned char& bIsInstance) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::RepairPsnNodeConsistency");
  KDN_CHECK_VAR(spIProduct);
  // Both PDM names are required, even when the previous generation's file name becomes the target.
  KDN_CHECK_ASSERT(usPdmPartNumber.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(usPdmFileName.GetLengthInChar() > 0);
  CATIProduct_var spReference = spIProduct;
  CATIProduct_var spFather;
  CATDocument* pFatherDocument = NULL;
  CATIPersistent_var spIPersistentOnFatherDocument;
  HRESULT hr = S_OK;
  // Only an instance leads to a father whose document has to be saved as well. A reference is
  // repaired alone, and the father handles stay null.
  if (bIsInstance) {
    spReference = NULL_var;
    KDN_CHECK_HR(GetReferencePsnNode(spIProduct, &spReference, FALSE, FALSE, FALSE), "KDNPsnTreeUtil::GetReferencePsnNode");
    const KDNIPsnNode_var spIPsnNode(spIProduct);
    KDN_CHECK_VAR(spIPsnNode);
    hr = spIPsnNode->GetFatherProduct(&spFather, TRUE, TRUE);
    if (FAILED(hr) && !!spFather) {
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE("getting the father failed for '", usPdmPartNumber, "'");
      spFather = NULL_var;
    } else {
      // Without a father there is no document to take: that lookup is what
      // fails the repair.
      KDNErrorUtil::ForgetError(hr);
      KDN_CHECK_HR(GetDocumentPtrFromPsnNode(spFather, &pFatherDocument, FALSE, FALSE),
                   "KDNPsnTreeUtil::GetDocumentPtrFromPsnNode");
      if (pFatherDocument) spIPersistentOnFatherDocument = pFatherDocument;
    }
  }
  KDN_CHECK_VAR(spReference);
  // This is the same choice of name as in DoCatiaFileNameEqPdmFileNameCheck. The two must stay in
  // step, or the comparison made after the repair would expect another name than the one saved
  // here.
  CATUnicodeString usTargetName = usPdmFileName;
  if (usPrevGenFileName.GetLengthInChar() > 0 && usPrevGenFileName != usPdmFileName) {
    KDN_TRACE("the previous generation's file name '", usPrevGenFileName, "' is the target");
    usTargetName = usPrevGenFileName;
  }
  CATUnicodeString usTargetPath;
  KDN_CHECK_HR(KDNFileUtil::CreateExMapFilePath(usTargetName, &usTargetPath), "KDNFileUtil::CreateExMapFilePath");
  CATDocument* pDocument = NULL;
  KDN_CHECK_HR(GetDocumentPtrFromPsnNode(spReference, &pDocument, FALSE, FALSE), "KDNPsnTreeUtil::GetDocumentPtrFromPsnNode");
  KDN_CHECK_ASSERT(pDocument);
  // If the document is already stored at the target path, the file found there is its own. The
  // clash test is then left out, as it would refuse the repair, and a plain save is enough.
  const bool bSamePath = pDocument->StorageName() == usTargetPath;
  if (!bSamePath) {
    // A file of that name in the exchange folder belongs to PDM or to
    // another document: it is never overwritten.
    unsigned char bExists = FALSE;
    KDN_CHECK_HR(KDNFileUtil::FileExists(usTargetPath, &bExists), "KDNFileUtil::FileExists");
    if (bExists) {
      KDN_TRACE("'", usTargetPath, "' exists: the document is not saved over it");
      KDN_RETURN_ERROR(KDNMessageUtil::FileAlreadyExistsInExMapError(usTargetName));
    }
  }
  // The part number is set before the save so that the written file contains it, and only if it
  // differs, so that a correct document is not changed.
  if (spReference->GetPartNumber() != usPdmPartNumber) spReference->SetPartNumber(usPdmPartNumber);
  const CATIPersistent_var spPersistent(pDocument);
  KDN_CHECK_VAR(spPersistent);
  if (bSamePath)
    KDN_CHECK_HR(kdn_psntree_consistency::SaveThroughPersistence(spPersistent, NULL), "CATIPersistent::Save");
  else
    KDN_CHECK_HR(kdn_psntree_consistency::SaveThroughPersistence(spPersistent, &usTargetPath),
                 "CATIPersistent::SaveAs");
  KDNFileUtil::KeepExMapFilePrivate(usTargetPath);
  // This comes after the document's own save, because the father's link can only be brought to a
  // file that already exists under the new name.
  if (!!spFather && !!spIPersistentOnFatherDocument) {
    // The father names the saved file: its broken links are refreshed (a
    // failure only traced) and it is saved too, so that its link follows the
    // new name.
    CATIProduct_var spFatherToRefresh = spFather;
    // The refresh gets the address of a second handle, so whatever it does to that handle does not
    // affect spFather.
    unsigned char bResetBrokenLinksCalled = FALSE;
    KDN_CHECK_HR_TRACE(KDNSyncUtil::RefreshBrokenLink(&spFatherToRefresh, &bResetBrokenLinksCalled),
                       "KDNSyncUtil::RefreshBrokenLink");
    KDN_CHECK_HR(kdn_psntree_consistency::SaveThroughPersistence(spIPersistentOnFatherDocument, NULL),
                 "CATIPersistent::Save");
  }
  KDN_RETURN_OK;
}

// Checks one node: it reads both sides, runs the comparison named by usCheckName and, if the
// settings allow it, repairs the document and compares again. The return value tells whether the
// check could be carried out; the finding itself is in *pbIsConsistent, with a description that is
// empty for a consistent node.
HRESULT KDNPsnTreeUtil::CheckPsnNodeConsistency(const CATUnicodeString& usCheckName,
                                                const CATUnicodeString& usCalledAtCheckPoint,
                                                const KDNHashTableNvSetValue* pCheckOptions,
                                                const KDNIPdmUpdCtx_var& spIPdmUpdCtx, const CATIProduct_var& spIProduct,
                                                const KDNIPdmNode_var& spIPdmNode, unsigned char* pbIsConsistent,
                                                CATUnicodeString* pusInconsistencyNlsDescription) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::CheckPsnNodeConsistency");
  KDN_CHECK_VAR(spIProduct);
  KDN_CHECK_ASSERT(pbIsConsistent != NULL);
  KDN_CHECK_ASSERT(pusInconsistencyNlsDescription != NULL);
  *pbIsConsistent = 1;
  *pusInconsistencyNlsDescription = CATUnicodeString();
  const bool bIsInstance = spIProduct->IsReference() != S_OK;
  Values v;
  ReadCatiaSide(spIProduct, bIsInstance, v);
  const KDNIPdmObjNode_var spIPdmObjNode(spIPdmNode);
  // Without the PDM object interface the PDM values stay empty. The file name check then has no
  // expected name and passes, while the part number check still works, since it needs the document
  // only.
  if (!!spIPdmObjNode) {
    KDN_CHECK_HR(KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmNode, &v.usPdmPartNumber, FALSE, TRUE),
                 "KDNInfoUtil::GetCatiaPartNumberFromPdm");
    KDN_CHECK_HR(KDNInfoUtil::GetCatiaFileNameFromPdm(spIPdmNode, &v.usPdmFileName, TRUE),
                 "KDNInfoUtil::GetCatiaFileNameFromPdm");
    HRESULT hr = spIPdmNode->GetKdnInfoAttr("KdnHasFile", &v.usHasFile, FALSE, NULL, TRUE);
    // An unreadable value becomes an empty string, which is neither "true" nor "false": it allows
    // no repair, and it does not trigger the skip before the synchronization either.
    if (FAILED(hr)) {
      KDN_CHECK_HR_TRACE(hr, "spIPdmNode->GetKdnInfoAttr");
      KDNErrorUtil::ForgetError(hr);
      v.usHasFile = CATUnicodeString();
    }
    KDN_CHECK_HR(KDNInfoUtil::GetKdnVersion(spIPdmNode, &v.usVersion), "KDNInfoUtil::GetKdnVersion");
    hr = KDNInfoUtil::GetPrevGenInfo(spIPdmObjNode, &v.usPrevGenPartNumber, &v.usPrevGenFileName, &v.usPrevGenVersion);
    // The previous generation is optional: if it cannot be read, the comparison goes on with the
    // node's own PDM values.
    KDN_CHECK_HR_TRACE(hr, "KDNInfoUtil::GetPrevGenInfo");
    KDNErrorUtil::ForgetError(hr);
  }
  KDN_TRACE("'", v.usPartNumber, "' '", v.usCatiaFileName, "' against PDM '", v.usPdmPartNumber, "' '", v.usPdmFileName,
            "' version '", v.usVersion, "'");
  const bool bFileNameCheck = usCheckName == "CatiaFileNameEqPdmFileName";
  const bool bPartNumberCheck = usCheckName == "CatiaPartNumberEqFileName";
  // An unknown check name ends here with the preset result, so the node counts as consistent.
  if (!bFileNameCheck && !bPartNumberCheck) KDN_RETURN_OK;
  // The skip holds for this check point only; at any other one the same node is compared.
  if (bPartNumberCheck && usCalledAtCheckPoint == "BeforePdmSync" && v.usHasFile == "false") {
    KDN_TRACE("skip DoCatiaPartNumberEqFileNameCheck because file has not been saved yet");
    KDN_RETURN_OK;
  }
  // The lambda captures v by reference, so the call after a repair works on the values read again.
  // The targets are parameters because the first comparison writes to locals and the second to the
  // caller's outputs.
  auto Compare = [&](unsigned char* pbFlag, CATUnicodeString* pusDescription) {
    return bFileNameCheck
               ? DoCatiaFileNameEqPdmFileNameCheck(v.usPartNumber, v.usCatiaFileName, v.usPdmFileName, v.usHasFile,
                                                   v.usPrevGenFileName, v.usPrevGenPartNumber, v.usPrevGenVersion,
                                                   pCheckOptions, spIPdmUpdCtx, pbFlag, pusDescription)
               : DoCatiaPartNumberEqFileNameCheck(v.usPartNumber, v.usCatiaFileName, v.usPdmFileName, v.usHasFile,
                                                  v.usPrevGenFileName, v.usPrevGenPartNumber, v.usPrevGenVersion,
                                                  pCheckOptions, spIPdmUpdCtx, pbFlag, pusDescription);
  };
  // The first finding is kept local. The outputs still say "consistent" while a repair is tried,
  // and they are overwritten only if an inconsistency remains.
  unsigned char bLocal = 1;
  CATUnicodeString usLocal;
  KDN_CHECK_HR(Compare(&bLocal, &usLocal), "KDNPsnTreeUtil::DoConsistencyCheck");
  if (bLocal) KDN_RETURN_OK;
  CATUnicodeString usRepair;
  // A repair needs the setting to be exactly "true" and a file in PDM. In all other cases the
  // inconsistency is reported as found.
  if (KDNSchemaUtil::SettingExists("RepairInconsistentFile", &usRepair, TRUE) && usRepair == "true" &&
      v.usHasFile == "true") {
    HRESULT hr = RepairPsnNodeConsistency(spIProduct, v.usPdmPartNumber, v.usPdmFileName, v.usPrevGenPartNumber,
                                          v.usPrevGenFileName, bIsInstance ? 1 : 0);
    if (FAILED(hr)) {
      // A repair that is refused (a clash in the exchange folder) is reported
      // and the node stays inconsistent.
      CATError* pError = CATError::CATGetLastError(hr);
      // The error object is fetched before the error is forgotten, since its text is what the user
      // gets to see in the list.
      if (pError) {
        KDNErrorUtil::ForgetError(hr);
        KDN_CHECK_HR(KDNGlobVarsUtil::AddMessageToInfoListDialog(pError, TRUE),
                     "KDNGlobVarsUtil::AddMessageToInfoListDialog");
      }
      *pbIsConsistent = 0;
      *pusInconsistencyNlsDescription = usLocal;
      KDN_RETURN_OK;
    }
    // Only the CATIA side is read again; the PDM values in v are those from before the repair.
    ReadCatiaSide(spIProduct, bIsInstance, v);
    // The outputs still hold 1 and an empty text at this point. That matters because the
    // comparison writes to them only on a mismatch.
    KDN_CHECK_HR(Compare(pbIsConsistent, pusInconsistencyNlsDescription), "KDNPsnTreeUtil::DoConsistencyCheck");
    if (!*pbIsConsistent) KDN_TRACE("still inconsistent after the repair");
    KDN_RETURN_OK;
  }
  *pbIsConsistent = 0;
  *pusInconsistencyNlsDescription = usLocal;
  KDN_RETURN_OK;
}

// Runs the check for one node of an update and reports the finding as configured: as an entry in
// the message list, as a prompt, or both. A node without a reference or without a PDM file node is
// passed over with success. An inconsistency alone does not stop the update; it takes the answer
// "No" or the prompt style "Error" to turn it into a failure.
HRESULT KDNPsnTreeUtil::CheckPsnNodeConsistency(const CATUnicodeString& usCheckName,
                                                const CATUnicodeString& usCalledAtCheckPoint,
                                                const KDNHashTableNvSetValue* pCheckOptions,
                                                const KDNIPdmUpdCtx_var& spIPdmUpdCtx,
                                                const KDNPsnNodeForUpdate& PsnNodeForUpdate) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::CheckPsnNodeConsistency");
  KDN_CHECK_ASSERT(usCheckName.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(usCalledAtCheckPoint.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(pCheckOptions != NULL);
  CATIProduct_var spReference;
  HRESULT hr = PsnNodeForUpdate.GetReferenceNode(&spReference);
  if (FAILED(hr) || !spReference) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("no reference PSN node");
    KDN_RETURN_OK;
  }
  KDNIPdmNode_var spIPdmNode;
  hr = PsnNodeForUpdate.GetCorrespondingCatiaFilePdmNode(&spIPdmNode);
  if (FAILED(hr) || !spIPdmNode) {
    // Without its PDM file node there is nothing to compare the node with.
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("no corresponding PDM node");
    KDN_RETURN_OK;
  }
  CATUnicodeString usClassName;
  KDN_CHECK_HR(spIPdmNode->GetClassName(&usClassName), "spIPdmNode->GetClassName");
  unsigned char bIsFileClass = FALSE;
  KDN_CHECK_HR(KDNPdmSessionUtil::IsCatiaFileClass(KDN_CATIAFILECLASS_CATPART, usClassName, &bIsFileClass),
               "KDNPdmSessionUtil::IsCatiaFileClass");
  // The product class is asked for only if the node is not of the part class. Nodes of neither
  // class are not checked.
  if (!bIsFileClass)
    KDN_CHECK_HR(KDNPdmSessionUtil::IsCatiaFileClass(KDN_CATIAFILECLASS_CATPRODUCT, usClassName, &bIsFileClass),
                 "KDNPdmSessionUtil::IsCatiaFileClass");
  if (!bIsFileClass) KDN_RETURN_OK;
  unsigned char bIsConsistent = 1;
  CATUnicodeString usDescription;
  hr = CheckPsnNodeConsistency(usCheckName, usCalledAtCheckPoint, pCheckOptions, spIPdmUpdCtx, spReference, spIPdmNode,
                               &bIsConsistent, &usDescription);
  // A check that could not be carried out is traced and does not stop the update. bIsConsistent
  // still holds 1 then, so nothing is reported for the node.
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "KDNPsnTreeUtil::CheckPsnNodeConsistency");
    KDNErrorUtil::ForgetError(hr);
  }
  if (bIsConsistent) KDN_RETURN_OK;
  // The two forms of the path serve different places: usPath goes into the prompts and the
  // returned error, usOneLine into the message list.
  const CATUnicodeString usPath = KDNTraceUtil::GetPsnPathToRootString(spReference, 0);
  const CATUnicodeString usOneLine = KDNTraceUtil::GetPsnPathToRootString(spReference, 1);
  const CATUnicodeString usAddMessage = Option(pCheckOptions, "AddMessage");
  KDNMessageType AddType = KDN_MESSAGE_TYPE_INFORMATION;
  bool bAdd = true;
  // Only these three exact words add a message. Any other value, an empty one included, adds none,
  // and the prompt below is decided independently of it.
  if (usAddMessage == "Information") AddType = KDN_MESSAGE_TYPE_INFORMATION;
  else if (usAddMessage == "Warning") AddType = KDN_MESSAGE_TYPE_WARNING;
  else if (usAddMessage == "Error") AddType = KDN_MESSAGE_TYPE_ERROR;
  else bAdd = false;
  if (bAdd) {
    hr = KDNGlobVarsUtil::AddMessageToInfoListDialog(KDNMessageUtil::InconsistencyAtPsnNode(usOneLine, usDescription, AddType),
                                                     TRUE);
    KDN_CHECK_HR_TRACE(hr, "KDNGlobVarsUtil::AddMessageToInfoListDialog");
    // Failing to add the message must not keep the prompt from appearing, so the error is dropped.
    KDNErrorUtil::ForgetError(hr);
  }
  const CATUnicodeString usStyle = GetPromptStyle(pCheckOptions, usCalledAtCheckPoint);
  if (usStyle.GetLengthInChar() == 0) {
    KDN_TRACE("no prompt");
    KDN_RETURN_OK;
  }
  // Only the answer "No" stops the update; any other result continues. The returned error is built
  // anew with the type "Error", as the question was a warning and has been released by then.
  if (usStyle == "YesNo") {
    CATError* pQuestion = KDNMessageUtil::InconsistencyAtPsnNode(usPath, usDescription, KDN_MESSAGE_TYPE_WARNING);
    const KDNPromptResult Answer = KDNPromptUtil::PromptKdnMessage(pQuestion, KDN_PROMPT_STYLE_QUESTION_YES_NO, "Continue");
    if (pQuestion) pQuestion->Release();
    if (Answer == KDN_PROMPT_RESULT_NO)
      KDN_RETURN_ERROR(KDNMessageUtil::InconsistencyAtPsnNode(usPath, usDescription, KDN_MESSAGE_TYPE_ERROR));
    KDN_RETURN_OK;
  }
  // These defaults already describe the "Information" box, which is why its branch below is empty.
  KDNMessageType BoxType = KDN_MESSAGE_TYPE_INFORMATION;
  KDNPromptStyle BoxStyle = KDN_PROMPT_STYLE_INFORMATION;
  if (usStyle == "Information") {
  } else if (usStyle == "Warning") {
    BoxType = KDN_MESSAGE_TYPE_WARNING;
    BoxStyle = KDN_PROMPT_STYLE_WARNING;
  } else if (usStyle == "Error") {
    BoxType = KDN_MESSAGE_TYPE_ERROR;
    BoxStyle = KDN_PROMPT_STYLE_ERROR;
  } else {
    // An unknown style is only traced and the update goes on. The words are compared exactly, so
    // "yesno" would end here.
    KDN_TRACE("the \"PromptStyle\" value '", usStyle, "' is not valid");
    KDN_RETURN_OK;
  }
  CATError* pBox = KDNMessageUtil::InconsistencyAtPsnNode(usPath, usDescription, BoxType);
  (void)KDNPromptUtil::PromptKdnMessage(pBox, BoxStyle, CATUnicodeString());
  if (pBox) pBox->Release();
  // After an information or a warning the update continues; only an error box goes on to the
  // failure below.
  if (BoxType != KDN_MESSAGE_TYPE_ERROR) KDN_RETURN_OK;
  // The refusal the site asked for stops the update and is the whole
  // message: the failure that ends the update is never shown again.
  CATError* pStop = KDNErrorUtil::NewInternalError(KDNErrorUtil::AssertionFailedKey,
                                                   "the update is stopped by the check the site configured", __FILE__,
                                                   __LINE__);
  // The highest bit of the code is set, so FAILED is true for it and callers treat it as an error.
  pStop->SetReturnCode(static_cast<HRESULT>(0xE0000001));
  KDN_RETURN_ERROR(pStop);
}

// Applies the check to the nodes of the table one after the other. The first node that returns a
// failure, for example after the answer "No", ends the loop, and the nodes after it are not
// checked. An empty table is a success.
HRESULT KDNPsnTreeUtil::CheckPsnNodeConsistency(const CATUnicodeString& usCheckName,
                                                const CATUnicodeString& usCalledAtCheckPoint,
                                                const KDNHashTableNvSetValue* pCheckOptions,
                                                const KDNIPdmUpdCtx_var& spIPdmUpdCtx,
                                                const CATHashTabKDNHashTablePsnNodeForUpdateValue& PsnNodesForUpdate) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::CheckPsnNodeConsistency");
  KDN_CHECK_ASSERT(usCheckName.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(usCalledAtCheckPoint.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(pCheckOptions != NULL);
  int iPosition = 0;
  // iPosition carries the place in the table from one call to the next, and the loop ends when
  // Next returns null.
  while (KDNHashTablePsnNodeForUpdateValue* pValue = PsnNodesForUpdate.Next(iPosition)) {
    const HRESULT hr = CheckPsnNodeConsistency(usCheckName, usCalledAtCheckPoint, pCheckOptions, spIPdmUpdCtx,
                                               pValue->GetValue());
    KDN_CHECK_HR(hr, "CheckPsnNodeConsistency");
  }
  KDN_RETURN_OK;
}
