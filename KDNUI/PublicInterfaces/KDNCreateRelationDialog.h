#ifndef KDNCreateRelationDialog_h
#define KDNCreateRelationDialog_h
// The session's create-relation dialog: turns a paste in a PDM window into
// PDM relations from the paste target (the left object) to each pasted node
// (the right objects), in order.
//
// The session object (KDNIGlobal::GetCreateRelationDialogPtr) makes it by
// class name, the creation function of this class constructing and building
// it (nothing when the build fails: the failure is shown and the next paste
// tries again); it stays hidden until a KDNCreateRelationNotif arrives (sent by
// KDNRepTreeUtil::SendCreateRelationNotification). For the first right
// object the dialog lists the relation classes the schema allows from the
// left object's class to the right one's, under the display names of the
// schema catalogue: with exactly one it takes that class itself and is never
// shown; with several it is shown and waits for the user's choice (a line
// selected); with none the check's message is shown. The chosen class is
// validated for the two objects (a part related to itself or to a part below
// it is refused with a message) and the relation is created at once, with
// the positions of the copied instance nodes. The following right objects
// get the same class without asking: the dialog walks them one after the
// other in the same call (no dialog per object, no nesting), each validated
// on its own; a refusal ends the walk. The information list comes up once,
// at the end of the walk.
//
// A relation class whose schema defines a form "Create" asks for attributes
// first: for each right object the attributes dialog of the relation
// (KDNCreateClassAttrsDialog in its relation mode) opens, with that object's copied positions,
// and creates the relation when the user confirms it.
//
// The dialog ends (and detaches itself from the session object) after the
// walk, on cancel or close, and after a failure while it is hidden. A choice
// refused while the list is shown keeps the dialog shown and the session's:
// the user chooses again or closes it, and a new paste while the list is
// shown reaches the same dialog and refills it.
//
// Texts: the catalogue "KDNCreateRelationDialog", then "KDNDialog".
//
// Main (dialog) thread only.

#include "CATIProduct.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATUnicodeString.h"
#include "KDNDialog.h"
#include "KDNIGlobal.h"
#include "KDNIRepNode.h"

class CATDlgContainer;
class CATDlgFrame;
class CATDlgSelectorList;
class KDNCreateRelationNotif;

class KDNCreateRelationDialog : public KDNDialog {
  CATDeclareClass;

 public:
  // On the application window of the frame (no parent without one).
  KDNCreateRelationDialog();

  // Reads the schema catalogue name, makes the list and sets the callbacks;
  // the dialog stays hidden. Called once, right after construction.
  HRESULT Build();

  // Takes a KDNCreateRelationNotif (answers "do not transmit"); any other
  // notification, and a failure, goes on to the father.
  CATNotifPropagationMode AnalyseNotification(CATCommand* iSender, CATNotification* iNotification) override;

  // Fills the list with the relation classes applicable from the left node's
  // PDM class to the right one's, in schema order.
  HRESULT FillList(KDNIRepNode_var& spIRepNodeOnLeftObject, KDNIRepNode_var& spIRepNodeOnRightObject,
                   CATDlgSelectorList* pDlgSelectorList);

  // The list's selection callback: creates the relations with the selected
  // class (the first line when none is selected).
  void CreateRelation(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  // Cancel, close and the window's close box: nothing is created.
  using KDNDialog::Cancel;
  void Cancel(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);

  CATString GetResourceFilename(int iLevel = 0) const override;

 protected:
  ~KDNCreateRelationDialog() override;

 private:
  // Reads the notification's current right object and the PDM nodes whose
  // positions its relation copies (the list is rebuilt for each object).
  void TakeCurrentRightObject();
  // Puts the one class on the hidden list and selects it, which runs
  // CreateRelation at once.
  void SelectByItself();
  // One relation of the class from the left to the current right object;
  // FALSE when it was refused without a message (the walk ends).
  unsigned char CreateOneRelation(const CATUnicodeString& usRelationClass);
  // Ends the dialog and detaches it from the session object.
  void EndDialog(const KDNIGlobal_var& spIGlobal);
  // After a failure in CreateRelation: a shown dialog stays the session's,
  // any other ends and detaches.
  void EndAfterFailure(const KDNIGlobal_var& spIGlobal);

  KDNIRepNode_var m_spIRepNodeOnLeftObject;
  KDNIRepNode_var m_spIRepNodeOnRightObject;
  CATListValCATBaseUnknown_var m_lstPdmNodesForCopyPosition;
  CATIProduct_var m_spIProductOnPsnInstanceNode;
  CATDlgContainer* m_pDlgContainer = nullptr;
  CATDlgFrame* m_pDlgFrame = nullptr;
  CATDlgSelectorList* m_pDlgSelectorList = nullptr;
  CATListValCATUnicodeString m_lstRelationClassNames;
  CATUnicodeString m_usCatalogName;
  int m_iNbApplicableRelations = 0;
  KDNCreateRelationNotif* m_pCreateRelationNotif = nullptr;
};

#endif
