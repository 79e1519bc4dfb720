#ifndef KDNFormAttrListCont_h
#define KDNFormAttrListCont_h
// One schema form inside a dialog: what describes the form (the schema form,
// the PDM node whose values it shows, the schema node of its PDM class, the
// build options) and the frame with its widgets (KDNFormAttrListFrame),
// made by Build. The value operations are passed on to the frame; without a
// frame each fails (assertion "m_pFormAttrListFrame").
//
// The container is a child of a frame of its dialog and ends with it; the
// frame is its child. Build never fails: an error is shown to the user and
// the fields built so far stay.
//
// Dialog XML (ToXml): one element "d" naming the entry, the class and the
// form, with what a server-driven field change says (changedAttr,
// newAttrVal, action, actionData), and one element "a" per attribute. Every
// attribute value is escaped once: what a user types never changes the
// element's structure.
//
// Main (dialog) thread only. Results follow the internal-error convention
// (KDNErrorUtil.h); "plain failure" is E_FAIL without an error object.

#include "CATDlgContainer.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListPtrKDNDialogElementContainer.h"
#include "CATUnicodeString.h"
#include "KDNContextProcess.h"
#include "KDNIInfoNode.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNSpecialAttrType.h"

class CATHashTabKDNHashTableNvSetValue;
class KDNDialogElementContainer;
class KDNFormAttrListFrame;
class KDNSchemaForm;
class KDNSchemaNode;

class KDNFormAttrListCont : public CATDlgContainer {
  CATDeclareClass;

 public:
  KDNFormAttrListCont(CATDialog* iParent, KDNSchemaForm* pSchemaForm, const KDNIPdmNode_var& spIPdmNode,
                      const KDNSchemaNode* pSchemaNode, unsigned char bUseSchemaModes, unsigned char bKeepSchemaModes,
                      KDNContextProcess ContextProcess);

  // ==== the container (KDNFormAttrListCont.cpp) ====

  // Makes and builds the frame (KDNFormAttrListFrame::Build takes the five
  // build arguments); an error is shown, nothing returned.
  void Build(KDNIPdmUpdCtx_var spIPdmUpdCtx, const CATListValCATUnicodeString& iEditableAttrNames,
             unsigned char bIsQueryForInsertAttr, const KDNIInfoNode_var& iInfoNode, unsigned char bIsDrawingOrAuxFile,
             unsigned char bOmitCorrespondingPart);

  // The frame's operations (KDNFormAttrListFrame.h).
  HRESULT GetAllDialogAttributes(CATListPtrKDNDialogElementContainer* pListOfDialogElements,
                                 unsigned char* pbRequiredAttrsFilled, CATUnicodeString* pusMissingRequiredAttr,
                                 unsigned char bWithDisplayOnly);
  HRESULT GetDialogAttributeValues(CATListValCATUnicodeString* pAttrNames, CATListValCATUnicodeString* pAttrValues);
  HRESULT GetNonNullAttributes(CATListPtrKDNDialogElementContainer* pListOfNonNullDialogElements,
                               unsigned char* pbRequiredAttrsFilled);
  HRESULT DialogIsModified(unsigned char* pbIsModified, unsigned char* pbRequiredAttrsFilled,
                           CATListValCATUnicodeString* ChangedIdentifyingAttributes = NULL,
                           CATListValCATUnicodeString* ChangedNonIdAttrs = NULL,
                           CATListValCATUnicodeString* ChangedIdentifyingAttributes2D = NULL,
                           CATListValCATUnicodeString* ChangedNonIdAttrs2D = NULL,
                           CATListValCATUnicodeString* ChangedMappedAttrs = NULL);
  HRESULT SaveOriginalDialogValues(const CATListPtrKDNDialogElementContainer& ListOfDialogElements);
  HRESULT SetDialogAttributeValues(const CATListPtrKDNDialogElementContainer& ListOfDialogElements);
  HRESULT SetDialogAttributeValues(const CATListValCATUnicodeString& AttrNames,
                                   const CATListValCATUnicodeString& AttrValues, const CATUnicodeString& iContext);
  HRESULT SetDialogAttributeValueSet(const CATUnicodeString& iAttrName, const CATListValCATUnicodeString& iValues,
                                     const CATUnicodeString& iContext);
  HRESULT UpdateDialogAttributeValues(const KDNSchemaForm* pSchemaForm, const CATUnicodeString& usDoNotUpdateKdnAttrInfo,
                                      const KDNIPdmUpdCtx_var& spIPdmUpdCtx);
  HRESULT ClearAllDialogAttributeValues();

  // The schema form (assertion when there is none).
  HRESULT GetSchemaFormPtr(KDNSchemaForm** ppSchemaForm) const;
  // The frame's fields in form order; a failure of the frame is the user
  // warning "no dialog attributes defined".
  HRESULT GetListOfDialogElements(CATListPtrKDNDialogElementContainer* pListOfDialogElements) const;
  // The current values of all fields become their originals.
  HRESULT SaveOriginalDialogValues();
  // Reads both forms back and copies each field of the source into every
  // field of this form with its name, in the shape of this form's field
  // (single value or value set; other shapes are not copied).
  HRESULT CopyAttributes(KDNFormAttrListCont& FormAttrListCont);
  // Refills the combos that offer recently used values.
  HRESULT UpdateDataSourceValues();
  // Traces the fields and their values.
  HRESULT PrintAttributes();
  // The frame's text; "-null-" without a frame.
  CATUnicodeString ToString() const;

  // ==== dialog XML and special fields (KDNFormAttrListContXml.cpp) ====

  // The form as dialog XML (see above): key only when not empty; class the
  // given one or the form's context; form the given one or the form's name;
  // the four values of the entry under the key in pDialogInfoHt, each when
  // it is there. The out text is replaced only on success.
  HRESULT ToXml(CATUnicodeString* pusDialogXmlString, const CATUnicodeString& usClass, const CATUnicodeString& usForm,
                unsigned char bWithDisplayOnly, const CATUnicodeString& usKey,
                const CATHashTabKDNHashTableNvSetValue* pDialogInfoHt);
  // The fields of that kind, in form order (see KDNSpecialAttrType.h). Type
  // 5 with a non-empty usExpectedKdnAttrInfo: the fields whose schema
  // attribute carries that tag, up to and with the first field whose own
  // tag is it (all of them with bAllOwnTagMatches); with an empty tag every
  // field whose schema attribute has one. A field whose attribute the schema
  // does not define ends the search with a failure.
  HRESULT GetSpecialDialogElements(const KDNSpecialAttrType& iType, unsigned char bSingleValuesOnly,
                                   CATListPtrKDNDialogElementContainer* pListOfDialogElements,
                                   const CATUnicodeString& usExpectedKdnAttrInfo, unsigned char bAllOwnTagMatches);
  // The value of the first single-value field of that kind; plain failure,
  // *pValue untouched, when there is none.
  HRESULT GetSpecialDialogElementValue(const KDNSpecialAttrType& iType, CATUnicodeString* pValue);
  // The values of the single-value fields tagged usKdnAttrInfo.
  HRESULT GetKdnAttrInfoDialogElementValues(const CATUnicodeString& usKdnAttrInfo,
                                            CATListValCATUnicodeString* pAttributeValues);
  // The first of them; plain failure when there is none.
  HRESULT GetKdnAttrInfoDialogElementValue(const CATUnicodeString& usKdnAttrInfo, CATUnicodeString* pAttributeValue);
  // The first field of that attribute name, of any shape; plain failure when
  // there is none.
  HRESULT GetSingleValueDialogElementPtr(const CATUnicodeString& usAttrName,
                                         KDNDialogElementContainer** ppDialogElementContainer);

 protected:
  ~KDNFormAttrListCont() override;

 private:
  KDNSchemaForm* m_pSchemaForm;
  KDNFormAttrListFrame* m_pFormAttrListFrame;
  KDNIPdmNode_var m_spIPdmNode;
  const KDNSchemaNode* m_pSchemaNode;
  unsigned char m_bUseSchemaModes;
  unsigned char m_bKeepSchemaModes;
  KDNContextProcess m_ContextProcess;
};

#endif
