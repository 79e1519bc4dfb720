#ifndef KDNRegisteredRepNodeCont_h
#define KDNRegisteredRepNodeCont_h
// The base of the tree-node container fakes that stand for a PDM window: it
// registers with a PDM node container as a window does (Link) and takes
// itself off again (Unlink, also from a fake's clean-up).

#include <gtest/gtest.h>

#include "KDNIPdmNodeCont.h"
#include "KDNStubRepNodeCont.h"

class KDNRegisteredRepNodeCont : public KDNStubRepNodeCont {
 public:
  KDNIPdmNodeCont_var m_spCont;

  void Link(const KDNIPdmNodeCont_var& spCont) {
    m_spCont = spCont;
    CATBaseUnknown_var spSelf(this);
    EXPECT_EQ(S_OK, m_spCont->AddRepNodeContainer(&spSelf));
  }
  void Unlink() {
    if (!m_spCont) return;
    CATBaseUnknown_var spSelf(this);
    EXPECT_EQ(S_OK, m_spCont->RemoveRepNodeContainer(&spSelf));
    m_spCont = NULL_var;
  }
};

#endif
