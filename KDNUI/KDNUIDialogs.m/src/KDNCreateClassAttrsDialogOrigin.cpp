// The attribute dialog of a new PDM item during a part synchronisation: the
// values of the PDM objects that a duplicated product or drawing was copied
// from. The duplicate command and the duplicate-structure dialog record the
// keys of the source's CAD file and part on the copy's root product or on
// the drawing; the session's PDM node container gives their nodes.

#include "CATIEditor.h"
#include "CATIProduct.h"
#include "KDNCreateClassAttrsDialog.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFormAttrListCont.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIDrawing.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPsnNode.h"
#include "KDNISynchronizePartManager.h"
#include "KDNSchemaUtil.h"

HRESULT KDNCreateClassAttrsDialog::GetOriginatedFromPdmNodes(KDNIPdmNode_var* pspIPdmNodeOnCadToDuplicate,
                                                             KDNIPdmNode_var* pspIPdmNodeOnPartToDuplicate,
                                                             unsigned char* pbFromDuplicateStructure) {
  KDN_DEBUG_SCOPE("KDNCreateClassAttrsDialog::GetOriginatedFromPdmNodes");
  KDN_CHECK_ASSERT(pspIPdmNodeOnCadToDuplicate != NULL);
  KDN_CHECK_ASSERT(pspIPdmNodeOnPartToDuplicate != NULL);
  KDN_CHECK_VAR(m_spISynchronizePartManager);
  *pspIPdmNodeOnCadToDuplicate = NULL_var;
  *pspIPdmNodeOnPartToDuplicate = NULL_var;

  CATUnicodeString usOriginatedFromCad, usOriginatedFromPart;
  // The root product of the synchronisation, else the drawing; a manager
  // that has neither leaves the keys empty.
  CATIProduct_var spIProductOnRootNode;
  const HRESULT hrRoot = m_spISynchronizePartManager->GetPsnRootNode(&spIProductOnRootNode);
  if (FAILED(hrRoot)) KDNErrorUtil::ForgetError(hrRoot);
  if (SUCCEEDED(hrRoot) && !!spIProductOnRootNode) {
    const KDNIPsnNode_var spIPsnNodeOnRootNode(spIProductOnRootNode);
    KDN_CHECK_VAR(spIPsnNodeOnRootNode);
    CATBoolean bFromDuplicateStructure = FALSE;
    KDN_CHECK_HR(spIPsnNodeOnRootNode->GetOriginatedFrom(&usOriginatedFromCad, &usOriginatedFromPart,
                                                         &bFromDuplicateStructure),
                 "spIPsnNodeOnRootNode->GetOriginatedFrom");
    if (pbFromDuplicateStructure) *pbFromDuplicateStructure = bFromDuplicateStructure;
  } else {
    CATIEditor_var spIEditorOnDrawing;
    const HRESULT hrDrawing = m_spISynchronizePartManager->GetDrawingDocument(&spIEditorOnDrawing);
    if (FAILED(hrDrawing)) KDNErrorUtil::ForgetError(hrDrawing);
    if (SUCCEEDED(hrDrawing) && !!spIEditorOnDrawing) {
      const KDNIDrawing_var spIDrawing(spIEditorOnDrawing);
      KDN_CHECK_VAR(spIDrawing);
      KDN_CHECK_HR(spIDrawing->GetOriginatedFrom(&usOriginatedFromCad, &usOriginatedFromPart),
                   "spIDrawing->GetOriginatedFrom");
    } else {
      KDN_TRACE("neither a root product nor a drawing: no origin");
    }
  }
  KDN_TRACE("originated from (CAD/part): '", usOriginatedFromCad, "' / '", usOriginatedFromPart, "'");

  KDNIPdmNodeCont_var spIPdmNodeCont;
  KDN_CHECK_HR(KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont), "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
  KDN_CHECK_VAR(spIPdmNodeCont);
  // A key the session holds no node of (an empty one included) names none:
  // the look-up leaves its handle NULL_var.
  CATBoolean bFound = FALSE;
  KDN_CHECK_HR(spIPdmNodeCont->GetPdmNodeByKey(usOriginatedFromCad, pspIPdmNodeOnCadToDuplicate, &bFound),
               "spIPdmNodeCont->GetPdmNodeByKey");
  KDN_CHECK_HR(spIPdmNodeCont->GetPdmNodeByKey(usOriginatedFromPart, pspIPdmNodeOnPartToDuplicate, &bFound),
               "spIPdmNodeCont->GetPdmNodeByKey");
  KDN_RETURN_OK;
}

HRESULT KDNCreateClassAttrsDialog::FillFormsFromDuplicateOrigin(DuplicateOriginStep Step) {
  KDN_DEBUG_SCOPE("KDNCreateClassAttrsDialog::FillFormsFromDuplicateOrigin");
  const bool bTwoForms = m_usInternalClassName2 != "";
  if (bTwoForms != (Step == DUPLICATE_ORIGIN_BESIDE_PART_FORM)) KDN_RETURN_OK;
  CATUnicodeString usDuplicateLinked3DFiles;
  if (!KDNSchemaUtil::SettingExists("DupDrw-DuplicateLinked3DFiles", &usDuplicateLinked3DFiles, TRUE) ||
      usDuplicateLinked3DFiles != "true")
    KDN_RETURN_OK;

  KDNIPdmNode_var spIPdmNodeOnCadToDuplicate, spIPdmNodeOnPartToDuplicate;
  // Only a product's origin tells whether it came from a structure.
  unsigned char bFromDuplicateStructure = FALSE;
  KDN_CHECK_HR_TRACE_FORGET(
      GetOriginatedFromPdmNodes(&spIPdmNodeOnCadToDuplicate, &spIPdmNodeOnPartToDuplicate, &bFromDuplicateStructure),
      "GetOriginatedFromPdmNodes");

  // The part form: the source part's values, unless the part is known.
  if (bTwoForms && !!spIPdmNodeOnPartToDuplicate && !m_spIPdmNodeOnPart && m_pFormAttrListContPart) {
    const KDNINodeAttributes_var spINodeAttributesOnPartToDuplicate(spIPdmNodeOnPartToDuplicate);
    KDN_CHECK_VAR(spINodeAttributesOnPartToDuplicate);
    KDN_CHECK_HR_TRACE_FORGET(
        FillDialogWithPdmNodeValues(spINodeAttributesOnPartToDuplicate, m_pFormAttrListContPart, TRUE, "Duplicate"),
        "FillDialogWithPdmNodeValues");
  }

  // The file's form: the source CAD file's values; a single form keeps the
  // values saved for the file instead.
  if (!spIPdmNodeOnCadToDuplicate || bFromDuplicateStructure) KDN_RETURN_OK;
  if (!bTwoForms && !!GetPdmUpdateContextIntf()) {
    CATBoolean bSaved = FALSE;
    KDN_CHECK_HR_TRACE_FORGET(SavedDlgAttrInfoForFileIdStringExists(&bSaved), "SavedDlgAttrInfoForFileIdStringExists");
    if (bSaved) {
      KDN_TRACE("values saved for the file: the duplicate's source values are not shown");
      KDN_RETURN_OK;
    }
  }
  const KDNINodeAttributes_var spINodeAttributesOnCadToDuplicate(spIPdmNodeOnCadToDuplicate);
  KDN_CHECK_VAR(spINodeAttributesOnCadToDuplicate);
  KDN_CHECK_ASSERT(m_pFormAttrListCont != NULL);
  KDN_CHECK_HR_TRACE_FORGET(
      FillDialogWithPdmNodeValues(spINodeAttributesOnCadToDuplicate, m_pFormAttrListCont, TRUE, "Duplicate"),
      "FillDialogWithPdmNodeValues");
  KDN_RETURN_OK;
}
