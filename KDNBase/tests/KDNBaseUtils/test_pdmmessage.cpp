// PDM messages: type derivation, equality, reading, printing and the value list.

#include <gtest/gtest.h>

#include <string>

#include "CATError.h"
#include "KDNPdmMessage.h"
#include "KDNTestSupport.h"
#include "KDNTraceTestSupport.h"

using kdn_test::Narrow;

namespace {

// Each table drives one constructor and checks that the missing half is filled in: a name yields a
// type, a type yields a name.
TEST(KDNPdmMessage, TypeIsDerivedFromTheNameAndTheNameFromTheType) {
  struct ByName {
    const char* name;
    KDNPdmMessageType type;
  };
  // Names match exactly. Lower case "information" and the leading blank in " ERROR" both end as
  // the invalid type.
  const ByName byName[] = {{"INFORMATION", KDN_PDM_MESSAGE_TYPE_INFORMATION},
                           {"WARNING", KDN_PDM_MESSAGE_TYPE_WARNING},
                           {"ERROR", KDN_PDM_MESSAGE_TYPE_ERROR},
                           {"information", KDN_PDM_MESSAGE_TYPE_INVALID},
                           {" ERROR", KDN_PDM_MESSAGE_TYPE_INVALID},
                           {"", KDN_PDM_MESSAGE_TYPE_INVALID},
                           {"FATAL", KDN_PDM_MESSAGE_TYPE_INVALID}};
  for (const ByName& c : byName) {
    SCOPED_TRACE(c.name);
    KDNPdmMessage Message("text", CATUnicodeString(c.name));
    CATUnicodeString usText;
    // 99 is a type no row expects, so a GetMessageW that left its output unwritten would fail
    // here.
    KDNPdmMessageType Type = static_cast<KDNPdmMessageType>(99);
    ASSERT_EQ(S_OK, Message.GetMessageW(&usText, &Type));
    EXPECT_EQ(Type, c.type);
    EXPECT_EQ(Narrow(usText), "text");
    // The name given stays, even when it is not known.
    EXPECT_EQ(Narrow(Message.MessageType()), c.name);
  }

  struct ByType {
    // Plain int, so that the table can hold 0, 7 and -1; the cast to the enum happens at the
    // constructor call.
    int type;
    const char* name;
  };
  const ByType byType[] = {{1, "INFORMATION"}, {2, "WARNING"}, {3, "ERROR"},
                           {0, "KDN_PDM_MESSAGE_TYPE_INVALID"}, {7, "KDN_PDM_MESSAGE_TYPE_INVALID"},
                           {-1, "KDN_PDM_MESSAGE_TYPE_INVALID"}};
  for (const ByType& c : byType) {
    SCOPED_TRACE(c.type);
    KDNPdmMessage Message("text", static_cast<KDNPdmMessageType>(c.type));
    KDNPdmMessageType Type = KDN_PDM_MESSAGE_TYPE_INVALID;
    CATUnicodeString usText;
    ASSERT_EQ(S_OK, Message.GetMessageW(&usText, &Type));
    // The type given stays, even outside 1 to 3.
    EXPECT_EQ(static_cast<int>(Type), c.type);
    EXPECT_EQ(Narrow(Message.MessageType()), c.name);
  }
}

TEST(KDNPdmMessage, EqualityComparesTypeAndTextOnly) {
  struct Case {
    KDNPdmMessage a, b;
    int equal;
  };
  // The derived number decides, not the spelling of the type: FOO and BAR share the invalid type
  // and are equal, and a message built from the name "ERROR" equals one built from the enum value.
  // Text must match in case and trailing blanks.
  const Case cases[] = {
      {{"m", CATUnicodeString("FOO")}, {"m", CATUnicodeString("BAR")}, 1},  // both type 0
      {{"m", CATUnicodeString("WARNING")}, {"m", CATUnicodeString("ERROR")}, 0},
      {{"m", CATUnicodeString("ERROR")}, {"m", KDN_PDM_MESSAGE_TYPE_ERROR}, 1},
      {{"m", CATUnicodeString("ERROR")}, {"M", CATUnicodeString("ERROR")}, 0},
      {{"m", CATUnicodeString("ERROR")}, {"m ", CATUnicodeString("ERROR")}, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.a == c.b, c.equal) << Narrow(c.a.Message()) << "/" << Narrow(c.a.MessageType()) << " vs "
                                   << Narrow(c.b.Message()) << "/" << Narrow(c.b.MessageType());
    // The operators are checked against 1 and 0, so the opposite result is 1 - equal: a row with 1
    // expects 0 from !=.
    EXPECT_EQ(c.a != c.b, 1 - c.equal);
  }
}

TEST(KDNPdmMessage, GetMessageWOutputs) {
  KDNPdmMessage Message("Part <1> & co", KDN_PDM_MESSAGE_TYPE_WARNING);
  CATUnicodeString usText;
  ASSERT_EQ(S_OK, Message.GetMessageW(&usText));  // no type asked for
  EXPECT_EQ(Narrow(usText), "Part <1> & co");
  EXPECT_EQ(Narrow(Message.Message()), "Part <1> & co");

  // Preset to a value other than the message's own WARNING, so that a write made before the null
  // check would show at the end.
  KDNPdmMessageType Type = KDN_PDM_MESSAGE_TYPE_INFORMATION;
  HRESULT hr = Message.GetMessageW(nullptr, &Type);
  ASSERT_TRUE(FAILED(hr));
  CATError* pError = CATError::CATGetLastError(hr);
  ASSERT_NE(pError, nullptr);
  EXPECT_STREQ(pError->GetMsgId(), "AssertionFailedERR_1003");
  // The first parameter carries the text of the condition that failed.
  EXPECT_EQ(Narrow(pError->GetNLSParameter(1)), "pusMessage != NULL");
  pError->Release();
  EXPECT_EQ(Type, KDN_PDM_MESSAGE_TYPE_INFORMATION);  // untouched
}

TEST(KDNPdmMessage, CopiesAndMovesKeepAllThreeFields) {
  // "Unknown" cannot be rebuilt from the invalid type it leads to, so a copy that derived the name
  // anew would be caught.
  KDNPdmMessage Source("text", CATUnicodeString("Unknown"));
  KDNPdmMessage Copy(Source);
  KDNPdmMessage Moved(std::move(Copy));
  // Starts with another text and type, so that the assignment has to replace both.
  KDNPdmMessage Assigned("other", KDN_PDM_MESSAGE_TYPE_ERROR);
  Assigned = Moved;
  for (const KDNPdmMessage* p : {&Moved, &Assigned}) {
    EXPECT_EQ(Narrow(p->Message()), "text");
    EXPECT_EQ(Narrow(p->MessageType()), "Unknown");
    // Equality ignores the name, which is why the name has its own check above.
    EXPECT_EQ(*p == Source, 1);
  }
}

class KDNPdmMessagePrint : public KDNTraceTest {};

TEST_F(KDNPdmMessagePrint, OneLineThroughTheTraceGate) {
  const KDNPdmMessage Message("Check-in done", CATUnicodeString("INFORMATION"));
  // Type 9 has no name of its own and prints under the invalid one.
  const KDNPdmMessage Odd("x", static_cast<KDNPdmMessageType>(9));
  struct Case {
    const char* level;  // "KDN_DEBUG"; null: not set
    bool written;
  };
  // The levels are no rising scale: ON2 writes nothing although ON1 and ON3 do.
  const Case cases[] = {{nullptr, false}, {"ON", true}, {"ON1", true}, {"ON2", false}, {"ON3", true}, {"ONT", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level ? c.level : "(unset)");
    StartTracing(c.level);
    Message.Print();
    Odd.Print();
    const std::string output = Output();
    if (!c.written) {
      EXPECT_EQ(output, "");
      // Also keeps the null level away from the std::string built below, which must not be given a
      // null pointer. A row with a null level therefore needs written to be false.
      continue;
    }
    // Level 3 adds the scope's begin and end lines around each message.
    EXPECT_NE(output.find("PDM message (INFORMATION):[Check-in done]\n"), std::string::npos) << output;
    EXPECT_NE(output.find("PDM message (KDN_PDM_MESSAGE_TYPE_INVALID):[x]\n"), std::string::npos) << output;
    if (std::string(c.level) != "ON3") {
      EXPECT_EQ(output, "PDM message (INFORMATION):[Check-in done]\nPDM message (KDN_PDM_MESSAGE_TYPE_INVALID):[x]\n");
    }
  }
}

TEST(KDNPdmMessageList, ValueListOwnsCopies) {
  CATListValKDNPdmMessage List(4, 0);
  List.Append(KDNPdmMessage("a", KDN_PDM_MESSAGE_TYPE_ERROR));
  List.Append(KDNPdmMessage("b", KDN_PDM_MESSAGE_TYPE_WARNING));
  // Equal to the first record although built from a name; the list keeps duplicates.
  List.Append(KDNPdmMessage("a", CATUnicodeString("ERROR")));
  ASSERT_EQ(List.Size(), 3);

  const KDNPdmMessage A("a", KDN_PDM_MESSAGE_TYPE_ERROR);
  // Positions count from 1 and the second argument is where the search starts. From 2 the first
  // "a" is skipped and 3 is found; 4 lies past the end and gives 0, the value for not found.
  EXPECT_EQ(List.Locate(A, 1), 1);
  EXPECT_EQ(List.Locate(A, 2), 3);
  EXPECT_EQ(List.Locate(A, 4), 0);
  EXPECT_EQ(List.Locate(KDNPdmMessage("a", KDN_PDM_MESSAGE_TYPE_WARNING), 1), 0);

  CATListValKDNPdmMessage Copy(List);
  EXPECT_EQ(Copy == List, 1);
  // Only the first of two equal records goes.
  EXPECT_EQ(Copy.RemoveValue(A), 1);
  ASSERT_EQ(Copy.Size(), 2);
  // The records behind the removed one move up, leaving b, a.
  EXPECT_EQ(Narrow(Copy[1].Message()), "b");
  EXPECT_EQ(Narrow(Copy[2].Message()), "a");
  EXPECT_EQ(List.Size(), 3);  // the source keeps its own records
  EXPECT_EQ(Copy != List, 1);
  EXPECT_EQ(Copy.RemoveValue(KDNPdmMessage("z", KDN_PDM_MESSAGE_TYPE_ERROR)), 0);

  CATListValKDNPdmMessage Target;
  Target.Append(KDNPdmMessage("old", KDN_PDM_MESSAGE_TYPE_ERROR));
  // Assignment replaces the "old" record; had it been kept, the lists would differ.
  Target = Copy;
  EXPECT_EQ(Target == Copy, 1);
  Target.Append(List);
  EXPECT_EQ(Target.Size(), 5);
  // After the append Target holds b, a, a, b, a; without the first record it starts with "a".
  Target.RemovePosition(1);
  EXPECT_EQ(Narrow(Target[1].Message()), "a");
  Target.RemoveAll(CATCollec::KeepAllocation);
  EXPECT_EQ(Target.Size(), 0);
}

}  // namespace
