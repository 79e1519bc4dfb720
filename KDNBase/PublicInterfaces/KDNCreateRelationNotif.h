#ifndef KDNCreateRelationNotif_h
#define KDNCreateRelationNotif_h
// Notification that asks the create-relation dialog to create relations from
// one tree node (the left object) to several others (the right objects, one
// relation each, worked on in order).
//
// For each right object the notification may also carry the list of tree
// nodes whose position is to be copied: the candidates that show the same PDM
// node. The lists are owned by the notification (deleted when replaced and
// with the notification); GetLeftAndRightObject hands out the pointers only.
//
// The sender sets the objects with SetLeftAndRightObject, which resets the
// iteration (relation 1, relation class ""), and sends the notification; the
// dialog works on relation GetRelationToWorkOn() and, while
// HasMoreRelationsToWorkOn(), advances with SetNextRelation, sets the class
// chosen for the next relation and sends the notification again.

#include "CATListValCATBaseUnknown_var.h"
#include "CATNotification.h"
#include "CATRawCollPV.h"
#include "CATUnicodeString.h"
#include "KDNIRepNode.h"

class KDNCreateRelationNotif : public CATNotification {
  CATDeclareClass;

 public:
  KDNCreateRelationNotif();
  ~KDNCreateRelationNotif() override;

  // Stores the left object and a copy of the right objects, and builds the
  // copy-position lists from iCandidates (a copy: the caller's list is not
  // changed): for each right object, in order, the candidates with its PDM
  // node key, from the last candidate to the first, each candidate used once.
  // When a right object has no candidate, or there are fewer candidates than
  // right objects, or no right object, there are no lists at all.
  // Null left object: "NoInterfaceERR_1002" on "spIRepNodeOnLeftObject",
  // nothing changed. A right object or candidate that is no tree node fails
  // with "NoInterfaceERR_1002" ("spRepNodeOnRootNode", "spRepNodeInstNode").
  // A tree node that gives no PDM node key counts with the empty key.
  HRESULT SetLeftAndRightObject(const KDNIRepNode_var& spIRepNodeOnLeftObject, const CATListValCATBaseUnknown_var& iRightObjects,
                                CATListValCATBaseUnknown_var iCandidates);
  // Copies the left object, the right objects and the pointers of the
  // copy-position lists (CATListValCATBaseUnknown_var*, still owned here).
  HRESULT GetLeftAndRightObject(KDNIRepNode_var* pspIRepNodeOnLeftObject,
                                CATListValCATBaseUnknown_var* pRepNodesOnRightObjects,
                                CATRawCollPV* pListOfRepNodesForCopyPositionLists) const;

  void SetRelationClassName(const CATUnicodeString& iRelationClassName);
  HRESULT GetRelationClassName(CATUnicodeString* pusRelationClassName);

  // 1-based index of the right object whose relation is being created (0
  // before the objects are set).
  int GetRelationToWorkOn() const;
  unsigned char HasMoreRelationsToWorkOn();
  void SetNextRelation();

  // "KDNCreateRelationNotif"
  virtual const char* GetNotificationName();

 private:
  KDNCreateRelationNotif(const KDNCreateRelationNotif&) = delete;
  KDNCreateRelationNotif& operator=(const KDNCreateRelationNotif&) = delete;

  void DeleteCopyPositionLists();

  KDNIRepNode_var m_spIRepNodeOnLeftObject;
  CATListValCATBaseUnknown_var m_RepNodesOnRightObjects;
  CATUnicodeString m_usRelationClassName;
  int m_iRelationToWorkOn;
  CATRawCollPV m_ListOfRepNodesForCopyPositionLists;
};

#endif
