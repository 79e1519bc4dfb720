#ifndef KDNFormAttrListFrame_h
#define KDNFormAttrListFrame_h
// The frame that holds the widgets of one schema form inside a dialog: one
// field (KDNDialogElementContainer) with its label and widget per form
// element, built by the form builder (KDNDialogUtil) onto the frame's grid;
// in the "Query" form also read-only fields showing the custom CATIA
// environment; date buttons that open the date selection.
//
// The form container (KDNFormAttrListCont) makes exactly one frame and
// passes every value operation on to it. The frame owns its fields (one
// reference each, given back when it ends or takes another field list) and
// the copies saved for change detection; the widgets are children of the
// frame and end with it.
//
// Change detection compares the fields with the copies saved by
// SaveOriginalDialogValues position by position. A check box is compared by
// its state: the names of its boolean data source stand for their words,
// so "Y" saved and "Y" read back are equal, "Y" and "N" are not.
//
// Main (dialog) thread only. Results follow the internal-error convention
// (KDNErrorUtil.h).

#include "CATBaseUnknown.h"
#include "CATDlgFrame.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListOfInt.h"
#include "CATListPtrKDNDialogElementContainer.h"
#include "CATUnicodeString.h"
#include "KDNContextProcess.h"
#include "KDNIInfoNode.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmUpdCtx.h"

class KDNSchemaForm;
class KDNSchemaNode;

class KDNFormAttrListFrame : public CATDlgFrame {
  CATDeclareClass;

 public:
  // Under iParent (the container), named "Form Attribute List"; builds no
  // widget yet.
  KDNFormAttrListFrame(CATDialog* iParent, KDNSchemaForm* pSchemaForm, KDNIPdmUpdCtx_var spIPdmUpdCtx,
                       const KDNIPdmNode_var& spIPdmNode, const KDNSchemaNode* pSchemaNode,
                       unsigned char bUseSchemaModes, unsigned char bKeepSchemaModes,
                       KDNContextProcess ContextProcess);

  // ==== the build (KDNFormAttrListFrameBuild.cpp) ====

  // Builds the fields of every form element in rows from 0. With a non-empty
  // iEditableAttrNames only those attributes stay editable in editors and
  // name-value lists. "KdnCorrespondingPart" gets no field in a session with
  // the BOM part structure unless bIsDrawingOrAuxFile, when
  // bOmitCorrespondingPart is set or the session has no filter method for
  // BOM-part queries. The "Query" form then gets the custom environment's
  // fields, one row left empty before them. An error stops the build and is
  // shown to the user; the fields built stay.
  void Build(const CATListValCATUnicodeString& iEditableAttrNames, unsigned char bIsQueryForInsertAttr,
             const KDNIInfoNode_var& iInfoNode, unsigned char bIsDrawingOrAuxFile,
             unsigned char bOmitCorrespondingPart);
  // The activate callback of a date field's button: clears the combo's
  // selection and opens the date selection on it.
  void DateSelectionDialogPbNotification(CATCommand* iSender, CATNotification* iNotification,
                                         CATCommandClientData iField);
  // "'<context>' / '<form>' / '<schema node>'" for traces.
  CATUnicodeString ToString() const;

  // ==== reading and change detection (KDNFormAttrListFrameRead.cpp) ====

  // The fields, in form order (pointers; the frame keeps them).
  HRESULT GetListOfDialogElements(CATListPtrKDNDialogElementContainer& ListOfDialogElements) const;
  // Names and single values as held; no widget is read.
  HRESULT GetDialogAttributeValues(CATListValCATUnicodeString* pAttrNames, CATListValCATUnicodeString* pAttrValues);
  // Reads every widget back, then lists the fields (display-only ones when
  // asked). *pbRequiredAttrsFilled (may be null) tells whether every
  // required field holds a value, *pusMissingRequiredAttr (may be null)
  // names the first one that does not.
  HRESULT GetAllDialogAttributes(CATListPtrKDNDialogElementContainer* pListOfDialogElements,
                                 unsigned char* pbRequiredAttrsFilled, CATUnicodeString* pusMissingRequiredAttr,
                                 unsigned char bWithDisplayOnly);
  // Reads every widget back, then lists the fields holding a value; nothing
  // while a required field is empty.
  HRESULT GetNonNullAttributes(CATListPtrKDNDialogElementContainer* pListOfNonNullDialogElements,
                               unsigned char* pbRequiredAttrsFilled);
  // Replaces the saved copies by copies of the given fields.
  HRESULT SaveOriginalDialogValues(const CATListPtrKDNDialogElementContainer& ListOfDialogElements);
  // Reads every widget back and compares the fields with their saved copies;
  // the modified single-value fields' names are sorted into the lists given
  // (each may be null): identifying or not, in 3D and in 2D, and mapped to
  // CATIA properties (appended; the list is not emptied). Nothing is
  // compared while a required field is empty.
  HRESULT DialogIsModified(unsigned char* pbIsModified, unsigned char* pbRequiredAttrsFilled,
                           CATListValCATUnicodeString* ChangedIdentifyingAttributes,
                           CATListValCATUnicodeString* ChangedNonIdAttrs,
                           CATListValCATUnicodeString* ChangedIdentifyingAttributes2D,
                           CATListValCATUnicodeString* ChangedNonIdAttrs2D,
                           CATListValCATUnicodeString* ChangedMappedAttrs);

  // ==== setting and clearing (KDNFormAttrListFrameSet.cpp) ====

  // Empties every field not tagged "DoNotClear"; a field that refuses is
  // skipped. Always S_OK.
  HRESULT ClearAllDialogAttributeValues();
  // Sets the single value of the first field of each name. In the duplicate
  // context (the update context names a source file to duplicate, or
  // iContext is "Duplicate") a field tagged "ClearAtDuplicate" is emptied
  // instead (an auto-name field keeps its value). Unknown names and refused
  // writes are traced and skipped.
  HRESULT SetDialogAttributeValues(const CATListValCATUnicodeString& AttrNames,
                                   const CATListValCATUnicodeString& AttrValues, const CATUnicodeString& iContext);
  // Sets the value set of the first field of that name, with the same
  // duplicate rule (auto-name fields emptied too). An unknown name: the
  // result of the duplicate look-up with an update context, E_FAIL without.
  HRESULT SetDialogAttributeValueSet(const CATUnicodeString& iAttrName, const CATListValCATUnicodeString& iValues,
                                     const CATUnicodeString& iContext);
  // Takes the given fields as the form's fields (and their values as the
  // saved originals) and writes them all into their widgets.
  HRESULT SetDialogAttributeValues(const CATListPtrKDNDialogElementContainer& ListOfDialogElements);
  // Writes every field into its widget again, but those whose tag is the
  // non-empty usDoNotUpdateKdnAttrInfo.
  HRESULT UpdateDialogAttributeValues(const KDNSchemaForm* pSchemaForm, const CATUnicodeString& usDoNotUpdateKdnAttrInfo,
                                      const KDNIPdmUpdCtx_var& spIPdmUpdCtx);

 protected:
  ~KDNFormAttrListFrame() override;

 private:
  // Build's steps; each raises its failure.
  void BuildFormElements(const CATListValCATUnicodeString& iEditableAttrNames, const KDNIInfoNode_var& iInfoNode,
                         unsigned char bIsDrawingOrAuxFile, unsigned char bOmitCorrespondingPart, int* piRowCount,
                         int* piLeftOut);
  void BuildCustomEnvironmentFields(unsigned char bIsQueryForInsertAttr, int iRow);
  void ConnectDateButtons();
  // Whether the update context names a source file to duplicate, or
  // iContext is "Duplicate"; *phrLookUp the look-up's result.
  unsigned char IsDuplicateContext(const CATUnicodeString& iContext, HRESULT* phrLookUp) const;
  void ReleaseFields();
  void DeleteOriginals();

  CATListOfInt m_ListOfCallbackIds;
  KDNSchemaForm* m_pSchemaForm;
  CATListPtrKDNDialogElementContainer m_ListOfDialogElements;
  CATListPtrKDNDialogElementContainer m_ListOfOriginalDialogElements;
  KDNIPdmNode_var m_spIPdmNode;
  const KDNSchemaNode* m_pSchemaNode;
  unsigned char m_bUseSchemaModes;
  unsigned char m_bKeepSchemaModes;
  KDNContextProcess m_ContextProcess;
  KDNIPdmUpdCtx_var m_spIPdmUpdCtx;
};

#endif
