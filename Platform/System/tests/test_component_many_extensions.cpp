// A component with more extensions than it keeps in place: each is made once
// and answers as itself, and they end newest first, before the component.

#include <gtest/gtest.h>

#include <vector>

#include "CATMacForIUnknown.h"

namespace {

// Shared by all the destructors below, in the order they run. Extension numbers start at 0, so -1
// cannot be mistaken for one of them.
std::vector<int> g_manyEnded;  // the extensions' numbers as they end, then -1 for the component

// Late type "TSTManyNode".
class TSTManyNode : public CATBaseUnknown {
  CATDeclareClass;

 public:
  ~TSTManyNode() override { g_manyEnded.push_back(-1); }
};

}  // namespace

CATImplementClass(TSTManyNode, Implementation, CATBaseUnknown, CATNull);

// Interface TSTIManyN and its data extension of TSTManyNode answering N.
#define TST_MANY_EXTENSION(N)                                                                               \
  extern const IID IID_TSTIMany##N;                                                                         \
  const IID IID_TSTIMany##N = {0x7a11d000 + N, 0x0c0d, 0x4e5f, {0x90, 0x91, 0x92, 0x93, 0x94, 0x95, 0x96, N}}; \
  class TSTIMany##N : public virtual CATBaseUnknown {                                                       \
    CATDeclareInterface;                                                                                    \
                                                                                                            \
   public:                                                                                                  \
    virtual int Number() = 0;                                                                               \
  };                                                                                                        \
  CATDeclareHandler(TSTIMany##N, CATBaseUnknown);                                                           \
  CATImplementInterface(TSTIMany##N, CATBaseUnknown);                                                       \
  CATImplementHandler(TSTIMany##N, CATBaseUnknown);                                                         \
  class TSTEMany##N##OnManyNode : public TSTIMany##N {                                                      \
    CATDeclareClass;                                                                                        \
                                                                                                            \
   public:                                                                                                  \
    ~TSTEMany##N##OnManyNode() override { g_manyEnded.push_back(N); }                                      \
    int Number() override { return N; }                                                                     \
  };                                                                                                        \
  CATImplementClass(TSTEMany##N##OnManyNode, DataExtension, CATBaseUnknown, TSTManyNode);                   \
  CATImplementBOA(TSTIMany##N, TSTEMany##N##OnManyNode);

// N must be a plain decimal number, as it is pasted into the type names and also used as a value.
// It goes into the first field and the last byte of the identifier, which keeps the interfaces
// apart: 11 gives TSTIMany11 with 0x7a11d00b and a last byte of 11. A further extension also needs
// a case in the switch, a place in pFirst and Order, and an entry in the expected end order.
TST_MANY_EXTENSION(0)
TST_MANY_EXTENSION(1)
TST_MANY_EXTENSION(2)
TST_MANY_EXTENSION(3)
TST_MANY_EXTENSION(4)
TST_MANY_EXTENSION(5)
TST_MANY_EXTENSION(6)
TST_MANY_EXTENSION(7)
TST_MANY_EXTENSION(8)
TST_MANY_EXTENSION(9)
TST_MANY_EXTENSION(10)
TST_MANY_EXTENSION(11)

namespace {

// The extension's number through the interface of number iNumber (-2: none).
template <class Handle>
int Ask(const CATBaseUnknown_var& spNode, void** ppFirst) {
  // Making the handle queries the node for the interface. The handle lets go again on return, yet
  // the address kept in *ppFirst stays comparable because the extension lives as long as its
  // component.
  Handle spItf(spNode);
  if (!spItf) return -2;
  // Goes through CATBaseUnknown first: it is a virtual base, so its address may differ from that
  // of the interface, and both rounds must compare the same one.
  void* pSeen = static_cast<void*>(static_cast<CATBaseUnknown*>(spItf));
  if (!*ppFirst) *ppFirst = pSeen;
  // The first call stores the address and later calls must meet it again; -3 means that another
  // object answered.
  return *ppFirst == pSeen ? spItf->Number() : -3;
}

}  // namespace

TEST(ComponentExtensions, MoreExtensionsThanKeptInPlaceAnswerAndEndNewestFirst) {
  // The list is global, so entries from an earlier run in the same process would spoil the
  // comparison at the end.
  g_manyEnded.clear();
  {
    CATBaseUnknown_var spNode(new TSTManyNode);
    spNode->Release();  // the handle holds the one reference
    void* pFirst[12] = {};
    // Made in an order unlike their numbers, and asked twice: the same one.
    const int Order[12] = {3, 0, 11, 7, 1, 9, 5, 2, 10, 4, 8, 6};
    // The first round makes the extensions, the second must find the same ones.
    for (int iRound = 0; iRound < 2; ++iRound) {
      for (int n : Order) {
        // Stays -4 if no case matches, which differs from the -2 and -3 of Ask and from every
        // extension number.
        int iAnswer = -4;
        // The handle type is a template argument fixed when compiling, so a number known only at
        // run time has to pick it through a switch.
        switch (n) {
          case 0: iAnswer = Ask<TSTIMany0_var>(spNode, &pFirst[0]); break;
          case 1: iAnswer = Ask<TSTIMany1_var>(spNode, &pFirst[1]); break;
          case 2: iAnswer = Ask<TSTIMany2_var>(spNode, &pFirst[2]); break;
          case 3: iAnswer = Ask<TSTIMany3_var>(spNode, &pFirst[3]); break;
          case 4: iAnswer = Ask<TSTIMany4_var>(spNode, &pFirst[4]); break;
          case 5: iAnswer = Ask<TSTIMany5_var>(spNode, &pFirst[5]); break;
          case 6: iAnswer = Ask<TSTIMany6_var>(spNode, &pFirst[6]); break;
          case 7: iAnswer = Ask<TSTIMany7_var>(spNode, &pFirst[7]); break;
          case 8: iAnswer = Ask<TSTIMany8_var>(spNode, &pFirst[8]); break;
          case 9: iAnswer = Ask<TSTIMany9_var>(spNode, &pFirst[9]); break;
          case 10: iAnswer = Ask<TSTIMany10_var>(spNode, &pFirst[10]); break;
          case 11: iAnswer = Ask<TSTIMany11_var>(spNode, &pFirst[11]); break;
        }
        EXPECT_EQ(iAnswer, n) << "round " << iRound;
      }
    }
    // Every handle made in Ask is gone by now, but the extensions belong to the component and must
    // not end before it.
    EXPECT_TRUE(g_manyEnded.empty());
  }
  // Read after the block, whose end drops the last handle. The expected list is Order backwards
  // and then the component: Order ends with 8, 6, so 6 and 8 come first, and it begins with 3, 0,
  // so 0 and 3 come last before -1. An extension made a second time would show as an extra entry.
  // Whoever changes Order must change this list with it.
  EXPECT_EQ(g_manyEnded, (std::vector<int>{6, 8, 4, 10, 2, 5, 9, 1, 7, 11, 0, 3, -1}));
}
