// The attribute dialog base: the special fields of a create form filled from
// the document to be created, and the document of a synchronisation node.

#include "CATDocument.h"
#include "CATDlgUtility.h"
#include "CATError.h"
#include "CATErrorMacros.h"
#include "CATIProduct.h"
#include "KDNAttrsBaseDialog.h"
#include "KDNCatiaLinkInfo.h"
#include "KDNCatiaNodeForSync.h"
#include "KDNDebugUtil.h"
#include "KDNDialogElementContainer.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNFormAttrListCont.h"
#include "KDNINodeAttributes.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNSpecialAttrType.h"
#include "KDNUserInterfaceUtil.h"

namespace {

// The single-value fields of the kind.
CATListPtrKDNDialogElementContainer SpFields(KDNFormAttrListCont* pFormAttrListCont, KDNSpecialAttrType iType) {
  CATListPtrKDNDialogElementContainer Fields;
  // A failed query throws, so this helper must be called inside a CATTry, as
  // SetSpecialAttributeValuesForCreate does.
  KDN_CHECK_HR_THROW(pFormAttrListCont->GetSpecialDialogElements(iType, TRUE, &Fields, CATUnicodeString(), FALSE),
                     "pFormAttrListCont->GetSpecialDialogElements");
  return Fields;
}

// The value into every empty field (held value only); whether one took it.
bool SpFillEmpty(const CATListPtrKDNDialogElementContainer& Fields, const CATUnicodeString& usValue) {
  bool bSet = false;
  for (int i = 1; i <= Fields.Size(); i++) {
    KDNDialogElementContainer* pField = Fields[i];
    // A field that already has a value keeps it, so the first source to fill a field wins over
    // later ones.
    if (!pField || pField->GetValue().GetLengthInChar() > 0) continue;
    KDN_CHECK_HR_THROW(pField->SetValue(usValue, FALSE, FALSE), "pField->SetValue");
    // True means that a field was written, even if usValue itself was empty.
    bSet = true;
  }
  return bSet;
}

}  // namespace

// Fills the special fields in a fixed order: drawing values, root product, file name, autoname.
// The part number, derived and file name steps write to empty fields only, so their order decides
// which source wins. The autoname step comes last and overwrites.
HRESULT KDNAttrsBaseDialog::SetSpecialAttributeValuesForCreate(CATDocument* pDocument,
                                                               KDNFormAttrListCont* pFormAttrListCont,
                                                               const CATUnicodeString& usDoNotUpdateKdnAttrInfo,
                                                               KDNSchemaForm* pSchemaForm,
                                                               const KDNIPdmUpdCtx_var& spIPdmUpdCtx,
                                                               unsigned char bSetAutoname) {
  KDN_DEBUG_SCOPE("KDNAttrsBaseDialog::SetSpecialAttributeValuesForCreate");
  KDN_CHECK_ASSERT(pDocument != NULL);
  KDN_CHECK_ASSERT(pFormAttrListCont != NULL);
  CATUnicodeString usFileNameWithExtension, usFileName;
  KDN_CHECK_HR(KDNFileUtil::GetFileNameFromPathString(pDocument->StorageName(), &usFileNameWithExtension),
               "KDNFileUtil::GetFileNameFromPathString");
  // Both forms of the name are needed: for "Plate.CATDrawing" the extension decides on the drawing
  // branch, while the file name fields get "Plate".
  KDN_CHECK_HR(KDNFileUtil::GetFileNameWithoutExtension(usFileNameWithExtension, &usFileName),
               "KDNFileUtil::GetFileNameWithoutExtension");
  const KDNIPdmUpdCtx_var spNoContext;
  // Called after a group of changes rather than after each field. It throws on failure, so it may
  // be used only inside the CATTry below.
  auto Refresh = [&](const KDNIPdmUpdCtx_var& spContext) {
    KDN_CHECK_HR_THROW(pFormAttrListCont->UpdateDialogAttributeValues(pSchemaForm, usDoNotUpdateKdnAttrInfo, spContext),
                       "pFormAttrListCont->UpdateDialogAttributeValues");
  };
  CATTry {
    if (KDNFileUtil::FileHasExtension(usFileNameWithExtension, "CATDrawing")) {
      // The order of the operands matters: with a dynamic update the fill method is not called at
      // all.
      if (!KDNUserInterfaceUtil::DoDynamicUpdate(CATUnicodeString()) &&
          FillDialogWithDrwCatiaValues(pDocument, pFormAttrListCont))
        Refresh(spNoContext);
      // Derived fields take over the attributes of the PDM file the drawing
      // shows.
      const CATListPtrKDNDialogElementContainer Derived = SpFields(pFormAttrListCont, KDN_SPECIALATTR_DERIVED);
      // The links of the document are read only if a derived field is there to use them.
      if (Derived.Size() > 0) {
        KDNCatiaLinkInfo LinkInfo;
        CATListValCATBaseUnknown_var LinkedPdmFileNodes;
        KDN_CHECK_HR_THROW(KDNDocUtil::GetCatiaLinks(pDocument, &LinkInfo, &LinkedPdmFileNodes, FALSE, FALSE),
                           "KDNDocUtil::GetCatiaLinks");
        if (LinkedPdmFileNodes.Size() > 0) {
          // Only the first linked node serves as the source, even if the drawing has several.
          KDNINodeAttributes_var spINodeAttributesOnSourcePdmNode(LinkedPdmFileNodes[1]);
          KDN_CHECK_VAR_THROW(spINodeAttributesOnSourcePdmNode);
          bool bSet = false;
          for (int i = 1; i <= Derived.Size(); i++) {
            KDNDialogElementContainer* pField = Derived[i];
            if (!pField) continue;
            CATUnicodeString usValue;
            const HRESULT hr =
                spINodeAttributesOnSourcePdmNode->GetStringAttributeValue(pField->GetName(), &usValue, TRUE, FALSE);
            // An attribute that cannot be read from the source node leaves its field alone and
            // does not end the loop.
            if (FAILED(hr)) {
              KDNErrorUtil::ForgetError(hr);
              continue;
            }
            if (pField->GetValue().GetLengthInChar() > 0) continue;
            KDN_CHECK_HR_THROW(pField->SetValue(usValue, FALSE, FALSE), "pField->SetValue");
            bSet = true;
          }
          if (bSet) Refresh(spNoContext);
        }
      }
    }

    CATIProduct_var spIProductOnRoot;
    const HRESULT hrRoot = KDNDocUtil::GetDocumentRootProduct(*pDocument, &spIProductOnRoot);
    if (FAILED(hrRoot)) KDNErrorUtil::ForgetError(hrRoot);
    if (SUCCEEDED(hrRoot) && !!spIProductOnRoot) {
      // Both results are stored before they are combined. Written directly into the || below, a
      // part number that was set would keep FillDialogWithCatiaValues from running.
      const bool bPartNumberSet =
          SpFillEmpty(SpFields(pFormAttrListCont, KDN_SPECIALATTR_PARTNUMBER), spIProductOnRoot->GetPartNumber());
      const bool bFilled = FillDialogWithCatiaValues(spIProductOnRoot, pFormAttrListCont) != 0;
      // This refresh passes on the caller's update context, unlike those for the drawing and the
      // file name, which pass a null handler.
      if (bPartNumberSet || bFilled) Refresh(spIPdmUpdCtx);
    }

    if (SpFillEmpty(SpFields(pFormAttrListCont, KDN_SPECIALATTR_FILENAME), usFileName)) Refresh(spNoContext);

    if (bSetAutoname && (KDNPdmSessionUtil::GetCurrentAutonameRule().GetLengthInChar() > 0 ||
                         KDNPdmSessionUtil::CustomizationBasedAutonameDlgAttrValue().GetLengthInChar() > 0)) {
      // The server names these: the user cannot type into them.
      const CATListPtrKDNDialogElementContainer Autoname = SpFields(pFormAttrListCont, KDN_SPECIALATTR_AUTONAME);
      const CATUnicodeString usNlsAutoname = KDNSchemaUtil::GetAutonameDlgAttrValue();
      for (int i = 1; i <= Autoname.Size(); i++) {
        KDNDialogElementContainer* pField = Autoname[i];
        if (!pField) continue;
        // Overwrites a value the field may already have, unlike SpFillEmpty.
        KDN_CHECK_HR_THROW(pField->SetValue(usNlsAutoname, FALSE, FALSE), "pField->SetValue");
        // The mode is part of the field's state and the sensitivity part of the widget, so both
        // are set. SetUpdateFormCallbacks skips fields in this mode if it runs later.
        pField->SetMode("output");
        CATDialog* pDialog = pField->GetDialogElement();
        KDN_CHECK_ASSERT_THROW(pDialog != NULL);
        pDialog->SetSensitivity(CATDlgDisable);
      }
      if (Autoname.Size() > 0) Refresh(spIPdmUpdCtx);
    }
  }
  // Turns a thrown CATError into the HRESULT the caller expects. Fields written before the error
  // keep their new values.
  CATCatch(CATError, pError) { return CATError::GetReturn(2, pError, nullptr, __FILE__, __LINE__); }
  CATEndTry;
  KDN_RETURN_OK;
}

// Looks for a product first and for a drawing second. If the node has neither, the method succeeds
// and leaves *ppDocument untouched, so callers should preset it to null and test it afterwards.
HRESULT KDNAttrsBaseDialog::GetCatDocPtrFromCatiaNodeForSync(KDNCatiaNodeForSync* pCatiaNodeForSync,
                                                             CATDocument** ppDocument) {
  KDN_DEBUG_SCOPE("KDNAttrsBaseDialog::GetCatDocPtrFromCatiaNodeForSync");
  KDN_CHECK_ASSERT(pCatiaNodeForSync != NULL);
  KDN_CHECK_ASSERT(ppDocument != NULL);
  const CATIProduct_var spIProduct(pCatiaNodeForSync->GetPsnNode());
  if (!!spIProduct) {
    CATDocument* pDocument = nullptr;
    // The local pointer keeps a failed call from changing the caller's output.
    KDN_CHECK_HR(KDNDocUtil::RvqGetDocForProduct(spIProduct, CATUnicodeString(), &pDocument),
                 "KDNDocUtil::RvqGetDocForProduct");
    *ppDocument = pDocument;
    KDN_RETURN_OK;
  }
  // Reached only without a product, so a node that has both yields the product's document.
  const CATIEditor_var spIEditorOnDrawing = pCatiaNodeForSync->GetDrwDoc();
  if (!!spIEditorOnDrawing) {
    CATDocument* pDocument = nullptr;
    KDN_CHECK_HR(KDNDocUtil::GetDocumentPtr(spIEditorOnDrawing, &pDocument), "KDNDocUtil::GetDocumentPtr");
    *ppDocument = pDocument;
  }
  KDN_RETURN_OK;
}
