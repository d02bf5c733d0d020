#include <windows.h>

#include <gtest/gtest.h>

#include "capture/qso_field_edit.h"
#include "console/tessel_view.h"
#include "document/tessel_doc.h"
#include "framework/doc_template.h"
#include "panes/receive_pane.h"
#include "shell/main_frame.h"
#include "shell/tessel_app.h"
#include "support/main_window_fixture.h"
#include "support/message_pump.h"

namespace {

// The application's document, main window and views, built as at start-up
// in a folder without a settings file.
class MainWindowTest : public testsupport::MainWindowFixture {
 protected:
  void SetUp() override { Open(); }
};

TEST_F(MainWindowTest, ThreeRowsWithTheConsoleAtTheFormHeight) {
  HWND receive = GetDlgItem(GetDlgItem(m_frame->m_hWnd, 0xE900), 0xE900);
  ASSERT_NE(m_doc->m_pRcvEdit, nullptr);
  ASSERT_NE(m_doc->m_pXmitEdit, nullptr);
  ASSERT_NE(m_doc->m_pConsole, nullptr);
  RECT rcv{}, console{}, client{};
  GetWindowRect(m_doc->m_hRcvWnd, &rcv);
  GetWindowRect(m_doc->m_pConsole->m_hWnd, &console);
  GetClientRect(m_frame->m_hWnd, &client);
  EXPECT_NE(receive, nullptr);
  EXPECT_GT(rcv.bottom - rcv.top, 10);
  // The last row takes whatever the rows above leave.
  EXPECT_GE(console.bottom - console.top, m_doc->m_pConsole->TotalSize().cy);
  EXPECT_TRUE(IsWindowVisible(m_doc->m_hRcvWnd));
  EXPECT_TRUE(IsWindowVisible(m_doc->m_pConsole->m_hWnd));
  char title[128] = {};
  GetWindowTextA(m_frame->m_hWnd, title, sizeof title);
  EXPECT_STREQ(title, "KORVEN 1.20 - - No Callsign Set");
}

}  // namespace

namespace {

TEST_F(MainWindowTest, DocumentStartsWithTheDefaultSettings) {
  const StationSettings& s = *m_doc->m_pSettings;
  EXPECT_EQ(s.callSign, "No Callsign Set");
  EXPECT_EQ(s.macroTitles[0], "M1");
  EXPECT_EQ(s.macroTitles[11], "M12");
  for (int i = 12; i < StationSettings::kMacroCount; ++i) {
    EXPECT_EQ(s.macroTitles[i], "Undefined") << i;
    EXPECT_EQ(s.macroTexts[i], "") << i;
  }
  EXPECT_EQ(s.receiveFrequency, 1000);
  EXPECT_EQ(s.transmitFrequency, 1000);
  EXPECT_EQ(s.demoMode, 1);
  EXPECT_EQ(m_doc->m_transmitState, 0);
  // The console's display thread waits for blocks with the busy flag clear.
  EXPECT_TRUE(testsupport::PumpUntil([&] { return m_doc->m_displayBusy == 0; }));
  EXPECT_EQ(m_doc->m_sampleFormat.wFormatTag, WAVE_FORMAT_PCM);
  EXPECT_EQ(m_doc->m_sampleFormat.nSamplesPerSec, 11025u);
  EXPECT_EQ(m_doc->m_sampleFormat.nBlockAlign, 2);
  EXPECT_EQ(m_doc->m_sampleFormat.nAvgBytesPerSec, 22050u);
  // 20.0 dB of demo SNR: the noise at full amplitude, the signal 0.9 dB below it.
  EXPECT_DOUBLE_EQ(m_doc->m_demoNoiseAmplitude, 2369.0);
  EXPECT_NEAR(m_doc->m_demoSignalAmplitude, 2369.0 * 0.9015711376059569, 1e-9);
  EXPECT_NE(m_doc->m_newSamplesEvent, nullptr);
  EXPECT_NE(m_doc->m_displayWakeEvent, nullptr);
}

TEST_F(MainWindowTest, SetDemoSnrStoresTenthsTruncated) {
  m_doc->SetDemoSnr(12.35);
  EXPECT_EQ(m_doc->m_pSettings->demoSnr, 123);
  m_doc->SetDemoSnr(20.9);
  EXPECT_DOUBLE_EQ(m_doc->m_demoSignalAmplitude, 2369.0);
  EXPECT_DOUBLE_EQ(m_doc->m_demoNoiseAmplitude, 2369.0);
}

TEST_F(MainWindowTest, TransmitStateFollowsXmitRcveAndAbortNow) {
  CTesselView* console = m_doc->m_pConsole;
  console->AbortNow();  // from receive: never starts a transmission
  EXPECT_EQ(m_doc->m_transmitState, 0);
  console->Xmit();
  EXPECT_EQ(m_doc->m_transmitState, 1);
  console->AbortNow();  // from transmit: back to receive
  EXPECT_EQ(m_doc->m_transmitState, 0);
  console->Xmit();
  EXPECT_EQ(m_doc->m_transmitState, 1);
  EXPECT_EQ(GetFocus(), m_doc->m_hXmitWnd);
  console->Rcve();
  EXPECT_EQ(m_doc->m_transmitState, 0);
  EXPECT_EQ(GetFocus(), m_doc->m_hRcvWnd);
}

TEST_F(MainWindowTest, SavingTheReceiveTextWritesItsBytesOnly) {
  const std::string empty = m_folder.File("empty.txt");
  ASSERT_TRUE(m_doc->OnSaveDocument(empty));
  EXPECT_TRUE(testsupport::FileExists(empty));
  EXPECT_EQ(testsupport::ReadWholeFile(empty), "");

  m_doc->m_pRcvEdit->AppendAll("CQ 0\rDE");
  const std::string saved = m_folder.File("saved.txt");
  ASSERT_TRUE(m_doc->OnSaveDocument(saved));
  EXPECT_EQ(testsupport::ReadWholeFile(saved), "CQ \xD8\r\nDE");
}

TEST_F(MainWindowTest, ClosingWritesTheSettingsFile) {
  m_doc->m_pSettings->callSign = "K6XYZ";
  m_doc->OnCloseDocument();
  const std::string file = testsupport::ReadWholeFile(m_folder.File("Settings.dat"));
  EXPECT_NE(file.find("K6XYZ\x05"), std::string::npos);
  StationSettings readBack;
  ASSERT_TRUE(readBack.Read(m_folder.File("Settings.dat")));
  EXPECT_EQ(readBack.callSign, "K6XYZ");
}

}  // namespace

namespace {

TEST_F(MainWindowTest, FrequencyReportsReachTheDocumentThroughBothHolders) {
  const UINT engineMessage = RegisterWindowMessageA("MMTTY");
  HWND name = m_doc->m_pFields[CTesselDoc::kCtlName]->m_hWnd;
  SetFocus(name);
  SendMessageA(m_frame->m_hWnd, engineMessage, 0x8013, 14085);
  EXPECT_EQ(m_doc->m_fieldTexts[CTesselDoc::kFreq], "14085");
  ASSERT_NE(m_doc->m_pFields[CTesselDoc::kCtlFreq], nullptr);
  EXPECT_EQ(m_doc->m_pFields[CTesselDoc::kCtlFreq]->GetText(), "14085");
  // The report does not take the focus from the field the operator types in.
  EXPECT_EQ(GetFocus(), name);
  SendMessageA(m_frame->m_hWnd, engineMessage, 0x8013, 0);
  SendMessageA(m_frame->m_hWnd, engineMessage, 0x8002, -3);
  EXPECT_EQ(m_doc->m_fieldTexts[CTesselDoc::kFreq], "14085");
  SendMessageA(m_doc->m_hXmitWnd, engineMessage, 0x8013, 7030);
  EXPECT_EQ(m_doc->m_fieldTexts[CTesselDoc::kFreq], "7030");
  // The transmit pane ignores every other code.
  EXPECT_EQ(SendMessageA(m_doc->m_hXmitWnd, engineMessage, 0x8003, 'A'), 0);
  EXPECT_EQ(m_doc->m_pRcvEdit->AllText(), "");
}

}  // namespace

namespace {

TEST_F(MainWindowTest, StatusTimerStartsARequestedTransmission) {
  m_doc->m_startRequest = 1;
  ASSERT_TRUE(testsupport::PumpUntil([&] { return m_doc->m_startRequest == 0; }, 3000));
  EXPECT_EQ(m_doc->m_transmitState, 1);
}

}  // namespace
