#pragma once
// The examinees of the sessions on the tests' own X server, and the operator's steps in the
// examinee window (受診者登録).
#include <functional>
#include <string>

class Operator;
class TempDatabase;

// `count` examinees, 101 on; 101 has a karte with a check-up.
void AddExaminees(TempDatabase& db, int count);
// The numbers of the examinees not deleted, in order, joined by blanks.
std::string LiveExaminees(TempDatabase& db);

// From the main menu, by a click.
void OpenExamineeWindow(Operator& op);
// Lists the examinees through the examinee window's search; `listed` are expected.
void ListExaminees(Operator& op, int listed);
// The rows the examinee window lists.
int Listed();
// Deletes examinee 101, listed first of four, with four presses of Enter on 削除: the question,
// はい, はい to the karte question (101 has a karte), OK to the data store's note. `press(step)`
// makes the presses from step `step` (0 to 3) on, as its caller presses, and says how many it
// made; the box the next step answers is then awaited. Once all four went, 101 alone is gone,
// no box is up and the window has the keyboard again.
void DeleteExaminee101(Operator& op, const std::function<int(int step)>& press);
