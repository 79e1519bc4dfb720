#ifndef KDNPairOfKdnDlgEdtCntrPtr_h
#define KDNPairOfKdnDlgEdtCntrPtr_h
// Two value cells taken together (a cell of one row and the cell below it);
// the pair points to its cells and owns nothing.

#include "CATListVal.h"
#include "KDNCatDlgEditorContainer.h"

class KDNPairOfKdnDlgEdtCntrPtr {
 public:
  // A null cell raises the internal error.
  KDNPairOfKdnDlgEdtCntrPtr(KDNCatDlgEditorContainer* pKdnDlgEdtCntr1, KDNCatDlgEditorContainer* pKdnDlgEdtCntr2);
  KDNCatDlgEditorContainer* GetKdnDlgEdtCntr1() const;
  KDNCatDlgEditorContainer* GetKdnDlgEdtCntr2() const;
  int operator==(const KDNPairOfKdnDlgEdtCntrPtr& iOther) const {
    return m_pKdnDlgEdtCntr1 == iOther.m_pKdnDlgEdtCntr1 && m_pKdnDlgEdtCntr2 == iOther.m_pKdnDlgEdtCntr2;
  }
  int operator!=(const KDNPairOfKdnDlgEdtCntrPtr& iOther) const { return !(*this == iOther); }

 private:
  KDNCatDlgEditorContainer* m_pKdnDlgEdtCntr1;
  KDNCatDlgEditorContainer* m_pKdnDlgEdtCntr2;
};

CATLISTV_DECLARE(KDNPairOfKdnDlgEdtCntrPtr)

#endif
