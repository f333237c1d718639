// The clipboard watcher in the real viewer chain of the system (under Wine):
// what it raises, what it passes on, and how it mends the chain.
#include "ClipboardWatcher.h"

#include "Application.h"
#include "LibExceptions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Lets sent and posted notices arrive until the condition holds (or 5 s pass).
template <class Condition>
bool PumpUntil(Condition condition)
{
    for (DWORD start = GetTickCount(); GetTickCount() - start < 5000;) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&msg);
        if (condition())
            return true;
        Sleep(10);
    }
    return false;
}

// Handles whatever has been sent or posted to this thread by now.
void PumpPending()
{
    PumpUntil([] {
        MSG msg;
        return !PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);
    });
}

void CopyText(const char* text)
{
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, strlen(text) + 1);
    strcpy(static_cast<char*>(GlobalLock(memory)), text);
    GlobalUnlock(memory);
    SetClipboardData(CF_TEXT, memory);
    CloseClipboard();
}

class ClipboardViewer : public testing::Test {
protected:
    void SetUp() override
    {
        if (Application == nullptr)
            Application = new TApplication();
        Application->OnException = [this](TObject* sender, const std::exception& error) {
            reported.push_back(error.what());
            reportedSender = sender;
        };
    }
    void TearDown() override { Application->OnException = nullptr; }

    // A watcher that records its name in the shared order of events.
    std::unique_ptr<TLxCBViewer> Watcher(const std::string& name)
    {
        auto watcher = std::make_unique<TLxCBViewer>(nullptr);
        watcher->OnClipboardChanged = [this, name](TObject*) { events.push_back(name); };
        return watcher;
    }

    std::vector<std::string> events;
    std::vector<std::string> reported;
    TObject* reportedSender = nullptr;
};

TEST_F(ClipboardViewer, JoiningRaisesNothingAndLeavesTheDefaultsOn)
{
    CopyText("already there");
    auto watcher = Watcher("w");
    PumpPending(); // a notice of the join that came late would be raised now
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(watcher->Enabled);
    EXPECT_TRUE(watcher->TriggerOnCreation);
    EXPECT_NE(watcher->Handle(), nullptr);
}

TEST_F(ClipboardViewer, RaisesItsEventBeforeTheNextViewerHearsOfTheChange)
{
    auto later = Watcher("later");
    auto first = Watcher("first"); // the newest viewer heads the chain
    EXPECT_EQ(first->NextViewer(), later->Handle());
    CopyText("house");
    ASSERT_TRUE(PumpUntil([&] { return events.size() >= 2; }));
    EXPECT_EQ(events[0], "first");
    EXPECT_EQ(events[1], "later");
}

TEST_F(ClipboardViewer, DisabledRaisesNothingButPassesTheNoticeOn)
{
    auto later = Watcher("later");
    auto first = Watcher("first");
    first->Enabled = false;
    CopyText("house");
    ASSERT_TRUE(PumpUntil([&] { return !events.empty(); }));
    EXPECT_EQ(events, std::vector<std::string>{"later"});
}

TEST_F(ClipboardViewer, AnErrorOfTheHandlerGoesToTheApplicationAndTheNoticeOn)
{
    auto later = Watcher("later");
    auto first = Watcher("first");
    first->OnClipboardChanged = [](TObject*) { throw EClipboardException(); };
    CopyText("house");
    ASSERT_TRUE(PumpUntil([&] { return !events.empty(); }));
    EXPECT_EQ(events, std::vector<std::string>{"later"});
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], "Cannot open clipboard");
    EXPECT_EQ(reportedSender, first.get());

    // The failure stops nothing: the next change is raised as usual.
    events.clear();
    first->OnClipboardChanged = [this](TObject*) { events.push_back("first"); };
    CopyText("garden");
    ASSERT_TRUE(PumpUntil([&] { return events.size() >= 2; }));
    EXPECT_EQ(events[0], "first");
}

TEST_F(ClipboardViewer, MendsTheChainWhenAViewerLeaves)
{
    auto last = Watcher("last");
    auto middle = Watcher("middle");
    auto head = Watcher("head");
    HWND lastHandle = last->Handle();
    ASSERT_EQ(head->NextViewer(), middle->Handle());
    ASSERT_EQ(middle->NextViewer(), lastHandle);

    // The window after the head leaves: the head links past it.
    middle.reset();
    PumpUntil([&] { return head->NextViewer() == lastHandle; });
    EXPECT_EQ(head->NextViewer(), lastHandle);

    CopyText("house");
    ASSERT_TRUE(PumpUntil([&] { return events.size() >= 2; }));
    EXPECT_EQ(events, (std::vector<std::string>{"head", "last"}));
}

TEST_F(ClipboardViewer, PassesOnTheLeavingOfAWindowFurtherDown)
{
    auto last = Watcher("last");
    auto middle = Watcher("middle");
    auto head = Watcher("head");
    HWND middleHandle = middle->Handle();
    HWND beyond = last->NextViewer(); // whatever followed before the test, usually nothing

    last.reset();
    PumpUntil([&] { return middle->NextViewer() == beyond; });
    EXPECT_EQ(head->NextViewer(), middleHandle);
    EXPECT_EQ(middle->NextViewer(), beyond);
}

TEST_F(ClipboardViewer, LoadingRaisesTheEventOnceWhenAskedTo)
{
    auto watcher = Watcher("loaded");
    watcher->Loaded();
    EXPECT_EQ(events, std::vector<std::string>{"loaded"});

    events.clear();
    watcher->TriggerOnCreation = false;
    watcher->Loaded();
    EXPECT_TRUE(events.empty());
}

} // namespace
