// Attaching documents under a parent product while a PDM structure is loaded:
// a new part or product document (from the schema's template, else empty),
// the exchange-folder file of a given name, and the file of a CATIA file
// object shown by a rep node. The insertion itself is the product tree's
// (KDNPsnTreeUtil::AttachPsnNode). An exchange-folder file of the name a new
// document would get is attached instead of being copied over.

#include "KDNSyncUtil.h"

#include "CATIProduct.h"
#include "KDNArchiveUtil.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGenericShapeTypes.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPsnNode.h"
#include "KDNIRepNode.h"
#include "KDNLoadManager.h"
#include "KDNMessageUtil.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNRepTreeUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNSyncUtilExMapFiles.h"
#include "KDNTraceUtil.h"

// Brings child documents under a parent product by routes that meet in the AttachV5Node taking a
// file name. AttachNewV5Node either has the product tree create the document or copies a template
// into the exchange folder and attaches that copy. The AttachV5Node taking a rep node first works
// out type, part number and file name from PDM. The common method inserts the file, tells the user
// when that fails and records the instance name. It does not check the file name itself, so both
// callers here run CheckFileNameFromPdm before they call it.
HRESULT KDNSyncUtil::AttachNewV5Node(const CATUnicodeString& usCatiaDocType,
                                     const CATUnicodeString& usPartNumberOfChildNode,
                                     const CATUnicodeString& usFileNameOfChildNode, unsigned char& bAddTemporary,
                                     CATIProduct_var* pspIProductOnParentPsnNode,
                                     CATIProduct_var* pspIProductOnNewChildPsnNode) {
  KDN_DEBUG_SCOPE("KDNSyncUtil::AttachNewV5Node");
  KDN_CHECK_ASSERT(!usCatiaDocType.IsNull());
  KDN_CHECK_ASSERT(!usPartNumberOfChildNode.IsNull());
  KDN_CHECK_ASSERT(pspIProductOnParentPsnNode != NULL);
  KDN_CHECK_ASSERT(pspIProductOnNewChildPsnNode != NULL);

  CATUnicodeString usLoadFrom, usCatPartTemplate, usCatProductTemplate;
  HRESULT hr = KDNSchemaUtil::GetTemplateFileInformation(&usLoadFrom, &usCatPartTemplate, &usCatProductTemplate);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetTemplateFileInformation");
  const bool bCatPart = usCatiaDocType == usCATPART;
  const bool bCatProduct = usCatiaDocType == usCATPRODUCT;
  // A template is used only when a source is set and the schema names a file for this very type. A
  // product with only a part template configured, or a type that is neither part nor product,
  // takes the route without template.
  const bool bUseTemplate =
      !usLoadFrom.IsNull() && ((bCatPart && !usCatPartTemplate.IsNull()) || (bCatProduct && !usCatProductTemplate.IsNull()));
  KDN_TRACE("usCatiaDocType:'", usCatiaDocType, "', usPartNumberOfChildNode:'", usPartNumberOfChildNode,
            "', template:", bUseTemplate ? "yes" : "no");

  if (!bUseTemplate) {
    // Without a given file name, part number and type make one: P100 and cgr become P100.cgr.
    const CATUnicodeString usNewFileName = usFileNameOfChildNode.IsNull()
                                               ? usPartNumberOfChildNode + "." + usCatiaDocType
                                               : usFileNameOfChildNode;
    // The name is checked before it is used to look into the exchange folder.
    hr = KDNSyncUtilExMapFiles::CheckFileNameFromPdm(usNewFileName);
    if (FAILED(hr)) return hr;
    // A file of that name is attached for the new document (the product
    // tree does so), unless it holds another document.
    unsigned char bExists = FALSE, bFits = FALSE;
    hr = KDNSyncUtilExMapFiles::FindExMapFile(usNewFileName, usPartNumberOfChildNode, &bExists, &bFits);
    KDN_CHECK_HR(hr, "KDNSyncUtilExMapFiles::FindExMapFile");
    if (bExists && !bFits) KDN_RETURN_FAIL;
    // The tree receives the file name as the caller gave it, which may be null, and not
    // usNewFileName. The name composed above serves the check and the search only, so it has to
    // agree with the one the tree arrives at.
    hr = KDNPsnTreeUtil::AttachPsnNode(usCatiaDocType, usPartNumberOfChildNode, usFileNameOfChildNode, bAddTemporary,
                                       pspIProductOnParentPsnNode, pspIProductOnNewChildPsnNode, TRUE,
                                       CATUnicodeString(), NULL);
    KDN_CHECK_HR(hr, "KDNPsnTreeUtil::AttachPsnNode");
    KDN_RETURN_OK;
  }

  // bUseTemplate holds only for a part or a product with a template of its own, so anything that
  // is not a part is a product here.
  const CATUnicodeString& usTemplateFileName = bCatPart ? usCatPartTemplate : usCatProductTemplate;
  KDN_CHECK_ASSERT(!usTemplateFileName.IsNull());
  CATUnicodeString usTemplateDir = usLoadFrom;
  // The word PDM stands for the exchange folder as the place of the template; any other value is
  // itself taken as the directory.
  if (usLoadFrom == "PDM") {
    hr = KDNSchemaUtil::GetExMapPath(&usTemplateDir);
    KDN_CHECK_HR(hr, "KDNSchemaUtil::GetExMapPath");
  }
  // On this route the name is always made of part number and type; usFileNameOfChildNode has no
  // influence on it.
  const CATUnicodeString usTargetFileName = usPartNumberOfChildNode + "." + usCatiaDocType;
  hr = KDNSyncUtilExMapFiles::CheckFileNameFromPdm(usTargetFileName);
  if (FAILED(hr)) return hr;

  // The part's own file, when the exchange folder has one, is never replaced
  // by a copy of the template.
  unsigned char bExists = FALSE, bFits = FALSE;
  hr = KDNSyncUtilExMapFiles::FindExMapFile(usTargetFileName, usPartNumberOfChildNode, &bExists, &bFits);
  KDN_CHECK_HR(hr, "KDNSyncUtilExMapFiles::FindExMapFile");
  if (!bExists) {
    // Success without bCopied means that no copy was made although the first search found no file.
    // The folder is searched again, because a file of that name may have turned up in between, and
    // bFits is then judged on that file.
    unsigned char bCopied = FALSE;
    hr = KDNSyncUtilExMapFiles::CopyTemplateExclusively(usTemplateDir, usTemplateFileName, usTargetFileName, &bCopied);
    if (FAILED(hr)) return hr;
    if (!bCopied) {
      hr = KDNSyncUtilExMapFiles::FindExMapFile(usTargetFileName, usPartNumberOfChildNode, &bExists, &bFits);
      KDN_CHECK_HR(hr, "KDNSyncUtilExMapFiles::FindExMapFile");
    }
    // A copy just made from the template belongs to this part by definition and needs no second
    // search.
    if (bCopied) bFits = TRUE;
  }
  // All the ways above meet in this test: a file found at once, a fresh copy, and a file found on
  // the second search. Only a fitting one is attached.
  if (!bFits) {
    KDN_TRACE("'", usTargetFileName, "' of the exchange folder is another document: nothing attached");
    KDN_RETURN_FAIL;
  }
  // Nothing is replaced here, hence the NULL at the end.
  hr = AttachV5Node(usCatiaDocType, usPartNumberOfChildNode, usTargetFileName, bAddTemporary,
                    pspIProductOnParentPsnNode, pspIProductOnNewChildPsnNode, NULL);
  KDN_CHECK_HR(hr, "KDNSyncUtil::AttachV5Node");
  KDN_RETURN_OK;
}

// Attaches a file under its given name. On return both product handles are used again to find the
// new instance, so they must point to valid variables, while pspIProductToReplace is only passed
// on and may be NULL.
HRESULT KDNSyncUtil::AttachV5Node(const CATUnicodeString& usCatiaDocType,
                                  const CATUnicodeString& usPartNumberOfChildNode,
                                  const CATUnicodeString& usFileNameOfChildNode, unsigned char& bAddTemporary,
                                  CATIProduct_var* pspIProductOnParentPsnNode,
                                  CATIProduct_var* pspIProductOnNewChildPsnNode,
                                  CATIProduct_var* pspIProductToReplace) {
  KDN_DEBUG_SCOPE("KDNSyncUtil::AttachV5Node");
  KDN_CHECK_ASSERT(!usCatiaDocType.IsNull());
  KDN_CHECK_ASSERT(!usPartNumberOfChildNode.IsNull());
  KDN_CHECK_ASSERT(!usFileNameOfChildNode.IsNull());
  KDN_CHECK_ASSERT(pspIProductOnParentPsnNode != NULL);
  KDN_CHECK_ASSERT(pspIProductOnNewChildPsnNode != NULL);

  HRESULT hr = KDNPsnTreeUtil::AttachPsnNode(usCatiaDocType, usPartNumberOfChildNode, usFileNameOfChildNode,
                                             bAddTemporary, pspIProductOnParentPsnNode, pspIProductOnNewChildPsnNode,
                                             FALSE, CATUnicodeString(), pspIProductToReplace);
  if (FAILED(hr)) {
    // The user's message comes first because the check of hr below ends the method. Its result has
    // a variable of its own, so trouble with the message is traced and forgotten and the caller
    // still gets the failure of the attach.
    const HRESULT hrAdd = KDNGlobVarsUtil::AddMessageToInfoListDialog(
        KDNMessageUtil::CouldNotAttachPsnNodeFromFile(usFileNameOfChildNode,
                                                      KDNTraceUtil::GetNodeString(*pspIProductOnParentPsnNode)),
        TRUE);
    KDN_CHECK_HR_TRACE(hrAdd, "KDNGlobVarsUtil::AddMessageToInfoListDialog");
    KDNErrorUtil::ForgetError(hrAdd);
    KDN_CHECK_HR(hr, "KDNPsnTreeUtil::AttachPsnNode");
  }

  // The insertion may succeed and still leave a handle empty; the name is then not recorded and
  // the attach counts as done.
  if (!!*pspIProductOnParentPsnNode && !!*pspIProductOnNewChildPsnNode) {
    // The instance is looked for between the two references, that of the child and that of the
    // parent, not between the products handed in.
    const CATIProduct_var spIProductOnParentRef = (*pspIProductOnParentPsnNode)->GetReferenceProduct();
    const CATIProduct_var spIProductOnChildRef = (*pspIProductOnNewChildPsnNode)->GetReferenceProduct();
    if (!!spIProductOnParentRef && !!spIProductOnChildRef) {
      // Missing objects on the way are passed over; a failing record of the
      // name fails the attach (the instance stays in CATIA).
      const KDNIPsnNode_var spIPsnNodeOnInstance(spIProductOnChildRef->FindInstance(spIProductOnParentRef));
      if (!!spIPsnNodeOnInstance) {
        hr = spIPsnNodeOnInstance->SetOriginalInstanceName();
        KDN_CHECK_HR(hr, "KDNIPsnNode::SetOriginalInstanceName");
      }
    }
  }
  KDN_RETURN_OK;
}

// Collects what the other AttachV5Node needs from the rep node and its PDM object. The order
// matters: the part number is compared with the parent's, then a packed structure is replaced by
// its root document, and only then does the temporary prefix go on.
HRESULT KDNSyncUtil::AttachV5Node(const KDNIRepNode_var& spIRepNodeOnChildCatiaFileObject,
                                  unsigned char& bAddTemporary, const CATUnicodeString& usTempNamePrefix,
                                  CATIProduct_var* pspIProductOnParentPsnNode,
                                  CATIProduct_var* pspIProductOnNewChildPsnNode, CATIProduct_var* pspIProductToReplace,
                                  const CATUnicodeString& usPartNumberToUse) {
  KDN_DEBUG_SCOPE("KDNSyncUtil::AttachV5Node");
  KDN_CHECK_VAR(spIRepNodeOnChildCatiaFileObject);
  KDN_CHECK_ASSERT(pspIProductOnParentPsnNode != NULL);
  KDN_CHECK_ASSERT(pspIProductOnNewChildPsnNode != NULL);

  CATUnicodeString usPartNumber, usFileName;
  HRESULT hr = KDNRepTreeUtil::GetPartNumberAndFileName(spIRepNodeOnChildCatiaFileObject, &usPartNumber, &usFileName);
  KDN_CHECK_HR(hr, "KDNRepTreeUtil::GetPartNumberAndFileName");
  // A part number given by the caller takes the place of the one found at the rep node, and all
  // steps below work with it.
  if (!usPartNumberToUse.IsNull()) usPartNumber = usPartNumberToUse;

  // Only a warning: the attach goes on. The comparison uses the number without the temporary
  // prefix, as a prefixed one would hide the match.
  if (!!*pspIProductOnParentPsnNode && usPartNumber == (*pspIProductOnParentPsnNode)->GetPartNumber()) {
    const HRESULT hrAdd = KDNGlobVarsUtil::AddMessageToInfoListDialog(
        KDNMessageUtil::PartNumberEqualToParentPartNumberWarning(
            usPartNumber, KDNTraceUtil::GetNodeString(spIRepNodeOnChildCatiaFileObject)),
        TRUE);
    KDN_CHECK_HR_TRACE(hrAdd, "KDNGlobVarsUtil::AddMessageToInfoListDialog");
    KDNErrorUtil::ForgetError(hrAdd);
  }

  KDNIPdmNode_var spIPdmNode;
  hr = spIRepNodeOnChildCatiaFileObject->GetPdmNode(&spIPdmNode, TRUE, NULL);
  KDN_CHECK_HR(hr, "KDNIRepNode::GetPdmNode");
  // The node must be a PDM object; the file information below is asked of that interface.
  const KDNIPdmObjNode_var spIPdmObjNode(spIPdmNode);
  KDN_CHECK_VAR(spIPdmObjNode);
  CATUnicodeString usCatiaDocType;
  // Overwrites the file name read from the rep node with the one of the PDM file object, and
  // supplies the type that decides the branches below.
  hr = KDNPdmGraphUtil::GetCatiaFileNodeInformation(spIPdmObjNode, &usFileName, &usCatiaDocType, NULL, NULL, NULL,
                                                    FALSE, NULL);
  KDN_CHECK_HR(hr, "KDNPdmGraphUtil::GetCatiaFileNodeInformation");

  CATUnicodeString usFileNameWithoutExtension;
  hr = KDNFileUtil::GetFileNameWithoutExtension(usFileName, &usFileNameWithoutExtension);
  KDN_CHECK_HR(hr, "KDNFileUtil::GetFileNameWithoutExtension");
  // A file name that differs from the part number is only traced here, unlike for a packed
  // structure below.
  if (usFileNameWithoutExtension != usPartNumber)
    KDN_TRACE("usFileNameWithoutExtension (", usFileNameWithoutExtension, ") != usPartNumberOfChildNode (",
              usPartNumber, ")");

  if (usCatiaDocType == usRVQARCHIVE) {
    // A packed structure is attached as its root document.
    CATUnicodeString usRootFileName, usRootName;
    hr = KDNArchiveUtil::GetRootFileName(spIPdmNode, &usRootFileName);
    KDN_CHECK_HR(hr, "KDNArchiveUtil::GetRootFileName");
    hr = KDNFileUtil::GetFileNameWithoutExtension(usRootFileName, &usRootName);
    KDN_CHECK_HR(hr, "KDNFileUtil::GetFileNameWithoutExtension");
    // The root document has to be named like the part number: root file A1.CATProduct needs part
    // number A1. A number given through usPartNumberToUse is held to this as well.
    KDN_CHECK_ASSERT(usRootName == usPartNumber);
    // From here on the packed structure is treated as a product, so the type tests further down no
    // longer see an archive.
    usCatiaDocType = usCATPRODUCT;
    usFileName = usRootFileName;
  }

  // Number and file name get the same prefix so that they stay in step: with tmp_, A1 and
  // A1.CATPart become tmp_A1 and tmp_A1.CATPart. Done after the root file name is set, or that
  // name would lose the prefix.
  if (bAddTemporary) {
    usFileName = usTempNamePrefix + usFileName;
    usPartNumber = usTempNamePrefix + usPartNumber;
  }
  // Checks the final name, after root document and prefix have had their say, since this is the
  // one that gets attached.
  hr = KDNSyncUtilExMapFiles::CheckFileNameFromPdm(usFileName);
  if (FAILED(hr)) return hr;

  hr = AttachV5Node(usCatiaDocType, usPartNumber, usFileName, bAddTemporary, pspIProductOnParentPsnNode,
                    pspIProductOnNewChildPsnNode, pspIProductToReplace);
  KDN_CHECK_HR(hr, "KDNSyncUtil::AttachV5Node");

  // Documents without a product structure of their own are known to the load
  // registry through their file object.
  if (usCatiaDocType == "cgr" || usCatiaDocType == "model" || KDNIsGenericShapeType(usCatiaDocType)) {
    // Entered only after a successful attach, under the part number actually used, which includes
    // the prefix of a temporary document.
    hr = g_KDNLoadManager.AddCatiaFilePdmItem(spIPdmNode, NULL, usPartNumber, KDNIPdmNode_var(), NULL);
    KDN_CHECK_HR(hr, "g_KDNLoadManager.AddCatiaFilePdmItem");
  }
  KDN_RETURN_OK;
}
