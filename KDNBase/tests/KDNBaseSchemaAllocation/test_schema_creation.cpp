// Creating the schema record when memory runs out: whichever allocation of
// the construction fails, the factory answers null and nothing made before
// the failure is left behind.
//
// The allocation seam: this test program's global operator new and delete
// (below) forward to malloc and free; while a test arms them they count the
// allocations, fail the one asked for with std::bad_alloc and keep track of
// the blocks still alive.

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>

#include "KDNBoundingBoxAttributes.h"
#include "KDNCatiaEnvironment.h"
#include "KDNCatiaEnvironmentDefinitions.h"
#include "KDNCatiaNodeBehavior.h"
#include "KDNCatiaNodeBehaviorDefinitions.h"
#include "KDNContextAction.h"
#include "KDNCustomContextAction.h"
#include "KDNPdmTree.h"
#include "KDNPdmTreeObj.h"
#include "KDNPdmTreeObjPartToFileInfo.h"
#include "KDNPdmTreeRef.h"
#include "KDNPdmTreeRel.h"
#include "KDNSchema.h"
#include "KDNSchemaAttribute.h"
#include "KDNSchemaAttributeRep.h"
#include "KDNSchemaDataSource.h"
#include "KDNSchemaDataSourceValue.h"
#include "KDNSchemaDateFormat.h"
#include "KDNSchemaDateValue.h"
#include "KDNSchemaDescription.h"
#include "KDNSchemaForm.h"
#include "KDNSchemaFormAttr.h"
#include "KDNSchemaFormElement.h"
#include "KDNSchemaFormFrame.h"
#include "KDNSchemaNode.h"
#include "KDNSchemaObject.h"
#include "KDNSchemaRelation.h"
#include "KDNSchemaRelationship.h"
#include "KDNTestAllocationOperators.h"

namespace {

struct AllocationSeam {
  static constexpr int kMaxTracked = 1 << 14;

  static inline bool s_bArmed = false;
  static inline long s_lAllocations = 0;  // while armed
  static inline long s_lFailAt = 0;       // the allocation that fails (1-based); 0: none
  static inline void* s_apLive[kMaxTracked] = {};
  static inline int s_iLive = 0;
  static inline bool s_bOverflow = false;

  static void Arm(long iFailAt) {
    s_lAllocations = 0;
    s_lFailAt = iFailAt;
    s_iLive = 0;
    s_bOverflow = false;
    s_bArmed = true;
  }
  static void Disarm() { s_bArmed = false; }

  static void* Allocate(std::size_t iSize) {
    if (s_bArmed && ++s_lAllocations == s_lFailAt) throw std::bad_alloc();
    void* p = std::malloc(iSize ? iSize : 1);
    if (!p) throw std::bad_alloc();
    if (s_bArmed) {
      if (s_iLive < kMaxTracked)
        s_apLive[s_iLive++] = p;
      else
        s_bOverflow = true;
    }
    return p;
  }

  static void Free(void* p) {
    if (!p) return;
    if (s_bArmed) {
      for (int i = 0; i < s_iLive; i++) {
        if (s_apLive[i] == p) {
          s_apLive[i] = s_apLive[--s_iLive];
          break;
        }
      }
    }
    std::free(p);
  }
};

}  // namespace

KDN_TEST_DEFINE_ALLOCATION_OPERATORS(AllocationSeam::Allocate, AllocationSeam::Free)

namespace {

// The outcome of one creation with the given allocation failing (0: none):
// the record (null when none), whether an exception left the factory, and the
// blocks still alive that the creation allocated.
struct Creation {
  KDNSchemaElementBase* pRecord = nullptr;
  bool bThrew = false;
  int iLeftAlive = 0;
  bool bOverflow = false;
};

Creation Create(long iFailAt, KDNSchemaElementBase* (*pFactory)() = &KDNSchema::CreateObject) {
  Creation result;
  AllocationSeam::Arm(iFailAt);
  try {
    result.pRecord = pFactory();
  } catch (const std::bad_alloc&) {
    result.bThrew = true;
  }
  AllocationSeam::Disarm();
  result.iLeftAlive = AllocationSeam::s_iLive;
  result.bOverflow = AllocationSeam::s_bOverflow;
  return result;
}

TEST(KDNSchemaCreation, EveryFailedAllocationGivesNullAndLeavesNothingBehind) {
  // The strings may keep the blocks of freed texts for reuse: a first
  // construction fills that room, so that every one after it makes the same
  // allocations.
  delete Create(0).pRecord;
  // A construction that runs through, and how many allocations it makes.
  Creation whole = Create(0);
  ASSERT_NE(whole.pRecord, nullptr);
  ASSERT_FALSE(whole.bOverflow);
  const long lAllocations = AllocationSeam::s_lAllocations;
  ASSERT_GT(lAllocations, 1);
  delete whole.pRecord;

  for (long lFailAt = 1; lFailAt <= lAllocations; lFailAt++) {
    SCOPED_TRACE("allocation " + std::to_string(lFailAt) + " of " + std::to_string(lAllocations) + " fails");
    Creation failed = Create(lFailAt);
    EXPECT_FALSE(failed.bThrew);
    EXPECT_EQ(failed.pRecord, nullptr);
    EXPECT_EQ(failed.iLeftAlive, 0);
    EXPECT_FALSE(failed.bOverflow);
    delete failed.pRecord;
  }
}

// The element factories the schema builders call answer null when memory
// runs out, so that the builder reports the failure instead of an exception
// leaving the reading of the schema file.
TEST(KDNSchemaCreation, ElementFactoriesGiveNullWhenTheirAllocationFails) {
  const struct {
    const char* pcClass;
    KDNSchemaElementBase* (*pFactory)();
  } Factories[] = {{"KDNSchemaAttribute", &KDNSchemaAttribute::CreateObject},
                   {"KDNCatiaEnvironment", &KDNCatiaEnvironment::CreateObject},
                   {"KDNCatiaEnvironmentDefinitions", &KDNCatiaEnvironmentDefinitions::CreateObject},
                   {"KDNCatiaNodeBehavior", &KDNCatiaNodeBehavior::CreateObject},
                   {"KDNCatiaNodeBehaviorDefinitions", &KDNCatiaNodeBehaviorDefinitions::CreateObject},
                   {"KDNBoundingBoxAttributes", &KDNBoundingBoxAttributes::CreateObject},
                   {"KDNContextAction", &KDNContextAction::CreateObject},
                   {"KDNCustomContextAction", &KDNCustomContextAction::CreateObject},
                   {"KDNPdmTree", &KDNPdmTree::CreateObject},
                   {"KDNPdmTreeObj", &KDNPdmTreeObj::CreateObject},
                   {"KDNPdmTreeObjPartToFileInfo", &KDNPdmTreeObjPartToFileInfo::CreateObject},
                   {"KDNPdmTreeRef", &KDNPdmTreeRef::CreateObject},
                   {"KDNPdmTreeRel", &KDNPdmTreeRel::CreateObject},
                   {"KDNSchemaAttributeRep", &KDNSchemaAttributeRep::CreateObject},
                   {"KDNSchemaDataSource", &KDNSchemaDataSource::CreateObject},
                   {"KDNSchemaDataSourceValue", &KDNSchemaDataSourceValue::CreateObject},
                   {"KDNSchemaDateFormat", &KDNSchemaDateFormat::CreateObject},
                   {"KDNSchemaDateValue", &KDNSchemaDateValue::CreateObject},
                   {"KDNSchemaDescription", &KDNSchemaDescription::CreateObject},
                   {"KDNSchemaForm", &KDNSchemaForm::CreateObject},
                   {"KDNSchemaFormAttr", &KDNSchemaFormAttr::CreateObject},
                   {"KDNSchemaFormElement", &KDNSchemaFormElement::CreateObject},
                   {"KDNSchemaFormFrame", &KDNSchemaFormFrame::CreateObject},
                   {"KDNSchemaNode", &KDNSchemaNode::CreateObject},
                   {"KDNSchemaObject", &KDNSchemaObject::CreateObject},
                   {"KDNSchemaRelation", &KDNSchemaRelation::CreateObject},
                   {"KDNSchemaRelationship", &KDNSchemaRelationship::CreateObject}};
  for (const auto& Factory : Factories) {
    SCOPED_TRACE(Factory.pcClass);
    Creation whole = Create(0, Factory.pFactory);
    EXPECT_NE(whole.pRecord, nullptr);
    delete whole.pRecord;
    Creation failed = Create(1, Factory.pFactory);
    EXPECT_FALSE(failed.bThrew);
    EXPECT_EQ(failed.pRecord, nullptr);
    EXPECT_EQ(failed.iLeftAlive, 0);
    delete failed.pRecord;
  }
}

}  // namespace
