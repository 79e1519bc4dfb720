#ifndef KDNAttrsDialog_h
#define KDNAttrsDialog_h
// The attribute dialog: one or two schema forms of a PDM class in one grid
// frame ("KDNDialogMainFrame"). The object form shows the attributes of the
// object itself (typically the file of a CATIA document), the optional part
// form those of its corresponding part; the part form's group is placed
// above the object form's. Each group is: the class label, the subclass's
// additional widgets, a spacer, the form, a spacer; all rows come from one
// counter (m_iNextGridRow) that subclasses share. A subclass that sets
// m_bFormsSideBySide before the build gets the object form's group in the
// next column (m_GridColumn), from row 0, beside the part form's.
//
// OK collects the object form's values, lets the dialog save them for reuse,
// checks the corresponding-part choice, copies the mapped values into the
// CATIA product and drawing of the dialog, and hands the values to the
// subclass's PerformAction. When PerformAction refuses them, the CATIA
// properties, drawing parameters and dirty flags the OK changed are put back
// as they were, the error is shown and the dialog stays open. Apply runs
// PerformAction without closing; Cancel and both close buttons end the
// dialog and pass the notification on to the father command.
//
// Abstract: PerformAction is the subclass's. Widgets (frame, labels, form
// containers) belong to the dialog's widget tree; schema forms to the schema
// or their builder. Main (dialog) thread only.

#include <functional>

#include "CATListOfCATUnicodeString.h"
#include "CATListPtrKDNAttributeValuesContainer.h"
#include "CATListPtrKDNDialogElementContainer.h"
#include "KDNAttrsBaseDialog.h"
#include "KDNIInfoNode.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmNode.h"

class CATDlgCheckButton;
class CATDlgCombo;
class CATDlgFrame;
class CATHashTabKDNHashTableStringValue;
class KDNCatiaNodeForSync;
class KDNDialogElementContainer;
class KDNFormAttrListCont;
class KDNSchemaDataSource;
class KDNSchemaForm;

class KDNAttrsDialog : public KDNAttrsBaseDialog {
  CATDeclareClass;

 public:
  KDNAttrsDialog(const CATUnicodeString& usDialogClassName, CATDialog* iParent, CATDlgStyle iStyle,
                 KDNIPdmUpdCtx_var spIPdmUpdCtx);
  // On the application window.
  KDNAttrsDialog(const CATUnicodeString& usDialogClassName, KDNIPdmUpdCtx_var spIPdmUpdCtx, CATDlgStyle iStyle);

  // ==== the virtual operations the class adds, in their slot order ====
  // One "d" element per form: the object form's, then the part form's.
  virtual HRESULT ToXml(CATUnicodeString* pusDialogXmlString);
  virtual void OkPressed(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  virtual void ApplyPressed(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  virtual void Cancel(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  // Selects the corresponding-part entry of the server's action
  // (KDNUserInterfaceUtil::SetCorrespondingPart) and, when the selection
  // changed or bForce is set, runs TriggerCorrespondingPartCallbackMethod on
  // the combo box. Failures are traced; always S_OK.
  virtual HRESULT SetCorrespondingPartAndTriggerCallback(const CATUnicodeString& usAction,
                                                         const CATUnicodeString& usActionData, unsigned char bForce);
  // The dialog information for the object form (entry "Primary", the form
  // "Register" for a CATIA file class, else "Create") and the part form
  // ("Secondary", "Create") of the dialog's classes: asked of the server
  // when the dialog information context (usContext, stored in the update
  // context first; an empty usContext stores nothing, so that the context
  // the update context holds, or the one its duplicate source implies,
  // decides) wants a dynamic update, else the "Register" form of the
  // object class from the schema. *pbRetrievedFromServer: the server
  // answered; then the forms written are the caller's (built from the
  // answer), otherwise they belong to the schema. A server answer without
  // "Secondary" is no failure. The two class names are only traced. The
  // optional outputs may be null. ("pbRetrievedFromServer != NULL",
  // "ppSchemaForm != NULL", "pspINodeAttributesOnDlgAttrValueObjFromServer != NULL")
  virtual HRESULT GetDialogInformation(const CATUnicodeString& usContext,
                                       const CATUnicodeString& usPrimaryInternalClassName,
                                       const CATUnicodeString& usSecondaryInternalClassName,
                                       KDNSchemaForm** ppSchemaForm, unsigned char* pbRetrievedFromServer,
                                       KDNINodeAttributes_var* pspINodeAttributesOnDlgAttrValueObjFromServer,
                                       KDNINodeAttributes_var* pspINodeAttributesOnCtrlAttrValueObjFromServer = nullptr,
                                       KDNSchemaForm** ppSchemaForm2 = nullptr,
                                       KDNINodeAttributes_var* pspINodeAttributesOnDlgAttrValueObjFromServer2 = nullptr,
                                       KDNINodeAttributes_var* pspINodeAttributesOnCtrlAttrValueObjFromServer2 = nullptr);
  // Traces a data source received from the server. Always S_OK.
  virtual HRESULT PrintDataSourceInformation(KDNSchemaDataSource* pDataSource);
  // The server's control values applied: its "ActionFromServer" (with
  // "ActionDataFromServer") selects the corresponding part; the selection
  // callback is forced for a query for the corresponding part that follows
  // a change of "KdnCorrespondingPart", unless the dialog is being rebuilt
  // after such a query. No control values or no action: nothing.
  // (a null update context: "m_spIPdmUpdCtx")
  virtual HRESULT SetCtrlAttrValuesFromServer(const KDNINodeAttributes_var& spINodeAttributesOnCtrlAttrValueObj);
  virtual HRESULT TriggerCorrespondingPartCallbackMethod(CATDlgCombo* pDlgCombo);
  virtual HRESULT AddCallbacks();
  virtual HRESULT AddAdditionalWidgets();
  virtual HRESULT CreateDialogContent(const CATUnicodeString& usClassName, KDNFormAttrListCont* pFormAttrListCont);
  // The dialog's action on the object form's values. OK passes a flag the
  // action may set to keep the dialog open; Apply passes none.
  virtual HRESULT PerformAction(const CATListValCATUnicodeString& AttrNamesList,
                                const CATListPtrKDNAttributeValuesContainer& AttrValuesList,
                                unsigned char* pbKeepDialog, void* pReserved) = 0;
  virtual HRESULT CancelAction(CATNotification* iNotification);
  // Saving the values for reuse: the default only checks its arguments.
  virtual HRESULT SaveDialogAttributeValues(KDNFormAttrListCont* pFormAttrListCont,
                                            KDNFormAttrListCont* pFormAttrListContPart,
                                            KDNIPdmUpdCtx_var* pspIPdmUpdCtx);
  // The CATIA node the dialog stands for during a synchronisation; none
  // here (the synchronisation dialogs give theirs).
  virtual KDNCatiaNodeForSync* GetDialogCatiaNodeForSync() const { return nullptr; }
  virtual HRESULT SaveDialogAttributeValuesInCATProduct();
  virtual HRESULT SaveDialogAttributeValuesInCATDrawing();
  // PDM attribute name -> CATIA name, for the part and for the CAD document.
  virtual HRESULT GetCatiaPdmAttrMapping(CATHashTabKDNHashTableStringValue* pCatiaPartAttrMappingHt,
                                         CATHashTabKDNHashTableStringValue* pCatiaCadAttrMappingHt);
  virtual HRESULT GetUDPCatiaPdmAttrMapping(CATHashTabKDNHashTableStringValue* pUDPCatiaPartAttrMapping,
                                            CATHashTabKDNHashTableStringValue* pUDPCatiaCadAttrMapping);
  virtual HRESULT GetDrwCatiaPdmAttrMapping(CATHashTabKDNHashTableStringValue* pDrwCatiaPartAttrMapping,
                                            CATHashTabKDNHashTableStringValue* pDrwCatiaCadAttrMapping);
  virtual HRESULT SaveSchemaFormPtr(KDNSchemaForm* pSchemaForm);
  virtual HRESULT GetSavedSchemaFormPtr(KDNSchemaForm** ppSavedSchemaForm);
  virtual HRESULT PrintDlgInfo();
  // Ends the dialog and stops its field callbacks.
  virtual void ReqDelDestrWrapper();

  // ==== building (KDNAttrsDialogBuild.cpp) ====
  // From the schema form of that name.
  HRESULT Build(const CATUnicodeString& usFormName);
  // From the form of the object class (or the one the server sent) and, with
  // a part class or an override form, the part form; each filled from its
  // PDM node when one is given.
  HRESULT Build(const CATUnicodeString& usObjectClassName, const CATUnicodeString& usPartClassName,
                const CATUnicodeString& usFormName, KDNSchemaForm* pDynamicSchemaFormFromServer,
                const KDNINodeAttributes_var& spINodeAttributesOnObject, unsigned char bFill,
                KDNSchemaForm* pSchemaFormForOverride2, const KDNINodeAttributes_var& spINodeAttributesOnPart);
  // The core: the object form and, when given, the part form.
  HRESULT Build(KDNSchemaForm* pSchemaForm, KDNSchemaForm* pSchemaFormPart);

  // One form of the core build into *ppFormAttrListCont: the part form
  // (bPartForm) or the object's form. Here a container of the form below the
  // group CreateDialogContent lays out; a dialog with forms of its own kind
  // lays them out itself.
  virtual HRESULT CreateFormFrame(const CATUnicodeString& usClassName, KDNSchemaForm* pSchemaForm,
                                  unsigned char bPartForm, KDNFormAttrListCont** ppFormAttrListCont);
  // The information node the forms' fields are built with (a template's
  // data source in place of the schema's); none here.
  virtual KDNIInfoNode_var GetFormInfoNode() const { return NULL_var; }
  // Whether the form leaves out its corresponding-part field in the BOM
  // part structure where a filter for BOM-part queries exists too (the part
  // is chosen already); never here.
  virtual unsigned char OmitsCorrespondingPart(const KDNFormAttrListCont*) const { return FALSE; }
  // The PDM node the part form stands for (its fields of an existing part
  // are then shown, not edited); none here.
  virtual KDNIPdmNode_var GetPartFormPdmNode() const { return NULL_var; }
  // The heading above a form of that class (its display name given): the
  // dialog's "<dialog>.Label" text.
  virtual CATUnicodeString GetFormHeading(const CATUnicodeString& usClassName, const CATUnicodeString& usNlsClassName);
  // Copies the values of the source dialog's forms (by attribute name); the
  // part form only when no part node is given.
  HRESULT CopyFormAttrListContainers(KDNAttrsDialog* pSourceDialog, const KDNIPdmNode_var& spIPdmNodeOnFile,
                                     const KDNIPdmNode_var& spIPdmNodeOnPart);

  // ==== OK, Apply, Cancel (KDNAttrsDialogActions.cpp) ====
  // (The command's own Cancel stays as it is.)
  using KDNAttrsBaseDialog::Cancel;

  // ==== server-driven changes (KDNAttrsDialogServer.cpp) ====
  // A server-updated field changed: the change goes into the update
  // context ("Dlg-ChangedAttribute"), the server is asked for the dialog
  // information (GetDialogInformation, context "AttributeModified") and,
  // when it answered, the successor is built by UpdateFromServerMethod while
  // the context's "Dlg-ServerCallbackActive" is "false" (it is "true" again
  // on every way out). This dialog ends only when a successor was built and
  // is not ending; otherwise it stays open with the values entered and the
  // user is told. Ignored once the dialog ends, without update context, and
  // while another dialog of the context is being rebuilt.
  void AttributeModifiedCallback(CATCommand* iSender, CATNotification* iNotification,
                                 CATCommandClientData iData) override;

  // ==== corresponding part, 2D product, dialog XML (KDNAttrsDialogFields.cpp) ====
  // The object form's field tagged "CorrespondingPart"; plain failure when none.
  HRESULT GetCorrespondingPartDlgElemCntPtr(KDNDialogElementContainer** ppDialogElementContainer);
  // Its combo box named "KdnCorrespondingPart"; plain failure otherwise.
  HRESULT GetCorrespondingPartComboBoxPtr(CATDlgCombo** ppDlgCombo);
  int GetCorrespondingPartSelectedIndex(const CATUnicodeString& usContext) const;
  void SetCorrespondingPartSelectedIndex(const CATUnicodeString& usContext, int iIndex);
  // The combo's layout: custom action, no part, first create entry, query,
  // the entry after it, first listed part (-1 for an absent entry).
  HRESULT GetRelevantIndicesForSelectCorrespondingPart(int* piCustomActionIndex, int* piNoPartIndex,
                                                       int* piFirstCreateIndex, int* piQueryIndex,
                                                       int* piAfterQueryIndex, int* piFirstListedPartIndex);
  // The object form's check box tagged "2DProduct" while the session uses 2D
  // CATProducts; plain failure otherwise.
  HRESULT Get2DProductCheckButtonPtr(CATDlgCheckButton** ppCheckButton);
  // Sets a single-value field of the object form; plain failure otherwise.
  HRESULT SetStringAttributeValue(const CATUnicodeString& usAttrName, const CATUnicodeString& usValue);
  CATUnicodeString GetDialogClassName() const;

  CATString GetResourceFilename(int iLevel = 0) const override;

  KDNFormAttrListCont* GetFormAttrListCont() const { return m_pFormAttrListCont; }
  KDNFormAttrListCont* GetFormAttrListContPart() const { return m_pFormAttrListContPart; }
  unsigned char IsRequestDelayedDestructionCalled() const { return m_bRequestDelayedDestructionCalled ? 1 : 0; }

 protected:
  ~KDNAttrsDialog() override;

  CATUnicodeString m_usDialogClassName;
  CATUnicodeString m_usFormName;
  KDNFormAttrListCont* m_pFormAttrListCont = nullptr;
  KDNFormAttrListCont* m_pFormAttrListContPart = nullptr;
  CATUnicodeString m_usInternalClassName;
  CATUnicodeString m_usInternalClassName2;
  CATDlgFrame* m_pMainFrame = nullptr;
  // The name the build gives the grid frame; a subclass with a frame name of
  // its own sets it before the build.
  const char* m_pcMainFrameName = "KDNDialogMainFrame";
  int m_iNextGridRow = 0;
  int m_GridColumn = 0;
  bool m_bFormsSideBySide = false;
  // A form without fields is told to the user when the dialog is built; a
  // subclass whose opener handles such a form itself clears it.
  bool m_bTellFormWithoutFields = true;
  CATUnicodeString m_usObjectClassName;
  CATUnicodeString m_usObjectClassNamePart;
  int m_SelectedIndex = 0;
  bool m_bInitialCorrespondingPartSelection = true;
  KDNSchemaForm* m_pSavedSchemaForm = nullptr;
  bool m_bRequestDelayedDestructionCalled = false;
  CATUnicodeString m_usCurrentModifiedAttributeName;
  CATUnicodeString m_usCurrentModifiedAttributeValue;
  bool m_bInUpdateAfterQuery = false;
  // Whether this OK's accepted values went into CATIA already.
  bool m_bAcceptedValuesWritten = false;

  // Writes the values OK accepted into the dialog's product and drawing, once
  // per OK (a failure shown: the action stands, CATIA and PDM now differ). An
  // action that hands the values on to a run calls it before the run goes on,
  // so that the run finds them in CATIA.
  void WriteAcceptedValuesIntoCatia();
  // A line with the part number the dialog is for, below a form's heading
  // (an empty one: none).
  void AddPartNumberLine(const CATUnicodeString& usPartNumber);
  // Whether the dialog stands for an auxiliary file or a drawing: the load
  // registry's flag of the synchronisation node's product, or a drawing
  // without product; false without a synchronisation node. The form's
  // corresponding-part choices and their indices both follow it.
  virtual unsigned char IsForDrawingOrAuxFile() const;

  // The end of a rebuild from the server's answer (KDNAttrsDialogServer.cpp):
  // the forms built from the answer (this dialog's from now on) go to the
  // successor when it stands; then OnReplaced, when given, sees the
  // successor and this dialog ends. Without a standing successor this dialog
  // stays with the values entered, keeps the forms, and the user is told.
  void ReplaceByServerSuccessor(KDNAttrsBaseDialog* pSuccessor, KDNSchemaElementBase* pPrimarySchemaForm,
                                KDNSchemaElementBase* pSecondarySchemaForm,
                                const std::function<void(KDNAttrsBaseDialog*)>& OnReplaced = {});
  // The field change recorded in the update context goes to the server: the
  // dialog information asked (GetDialogInformation with usContext and the
  // two classes; a failure is shown and the dialog stays) and, when the
  // server answered, the successor built by UpdateFromServerMethod while
  // "Dlg-ServerCallbackActive" is "false", then ReplaceByServerSuccessor
  // with OnReplaced. A caught error is shown; the dialog stays.
  void ReplaceFromServerAnswer(const CATUnicodeString& usContext, const CATUnicodeString& usPrimaryClass,
                               const CATUnicodeString& usSecondaryClass,
                               const std::function<void(KDNAttrsBaseDialog*)>& OnReplaced = {});

 private:
  void Init(KDNIPdmUpdCtx_var spIPdmUpdCtx);
};

#endif
