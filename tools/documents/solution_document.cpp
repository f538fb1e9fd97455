// The worked solution as a document.
#include <array>
#include <string>

#include "tools/documents/matrix_view.h"
#include "tools/documents/worked_solution.h"

namespace tools::documents {

namespace {

// What each expert does, by ExpertKind, for the headings.
constexpr std::array<const char*, linalg::kExpertKinds> kExpertTitles = {
    "ранг матрицы",
    "обратная матрица",
    "определитель матрицы",
    "система линейных уравнений",
    "ортогонализация системы векторов",
    "жорданова форма",
    "характеристический многочлен",
    "рациональные корни многочлена",
    "собственные векторы",
};

// Makes one running text of screen lines. Empty lines are skipped and so leave no double space:
// "a", "", "b" gives "a b".
std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    if (line.empty()) continue;
    if (!text.empty()) text += ' ';
    text += line;
  }
  return text;
}

// Returns nullptr when the run finished normally, which the caller takes as no note to print.
const char* endNote(RunEnd end) {
  switch (end) {
    case RunEnd::Finished:
      return nullptr;
    case RunEnd::TooLarge:
      return "Эксперт остановился на этом шаге: числа стали слишком велики для точного счёта.";
    case RunEnd::OutOfRecords:
      return "Эксперт остановился на этом шаге: для следующей матрицы не осталось места.";
    case RunEnd::Repeats:
      return "Дальше эксперт показывает этот шаг снова и снова: решение на нём заканчивается, "
             "студент выходит из эксперта клавишей Esc.";
    case RunEnd::TooLong:
      return "Эксперт не закончил работу и за 5000 шагов: решение обрывается здесь.";
  }
  return nullptr;
}

}  // namespace

// Lays out the task, the theory and steps in the order they were run, the reason for a stop and
// the answer with its verdict. The expert's number picks the title, so kExpertTitles must keep the
// order of ExpertKind.
Document solutionDocument(const WorkedSolution& solution) {
  Document doc;
  doc.title = std::string("Решение: ") + kExpertTitles[static_cast<std::size_t>(solution.expert)];
  doc.subtitle = solution.statement;

  Section task;
  task.heading = "Задание";
  task.blocks.push_back(matrices({solution.task}));

  doc.sections.push_back(std::move(task));

  int number = 0;
  std::vector<std::vector<std::string>> theoryShown;
  for (const WorkedStep& step : solution.steps) {
    Section s;
    switch (step.kind) {
      case WorkedStep::Kind::Theory: {
        // An inner run shows its page each time it is called: once is enough on paper.
        bool shown = false;
        // Pages are compared by their full list of lines, so a page that differs in one line is
        // shown as a new one.
        for (const auto& page : theoryShown)
          shown = shown || page == step.lines;
        // This goes on to the next step of the loop, past the push_back at its end, so a repeated
        // page leaves no empty section.
        if (shown) continue;
        theoryShown.push_back(step.lines);
        // The page has just been added, so a size of 1 means the first theory shown; further
        // distinct pages are headed as those of a nested expert.
        s.heading = theoryShown.size() == 1 ? "Теория" : "Теория (вложенный эксперт)";
        Block page;
        page.kind = Block::Kind::Preformatted;
        page.lines = step.lines;
        s.blocks.push_back(std::move(page));
        break;
      }
      case WorkedStep::Kind::Message:
        // Messages and steps share one counter and theory does not touch it, so the numbers on
        // paper run without gaps.
        s.heading = "Шаг " + std::to_string(++number);
        s.blocks.push_back(paragraph(joined(step.lines),
                                     step.warning ? Block::Kind::Warning : Block::Kind::Comment));
        break;
      case WorkedStep::Kind::Step:
        s.heading = "Шаг " + std::to_string(++number);
        s.blocks.push_back(paragraph(step.comment, Block::Kind::Comment));
        s.blocks.push_back(matrices(step.matrices));
        break;
    }
    doc.sections.push_back(std::move(s));
  }
  if (const char* note = endNote(solution.end)) {
    // The task is the first section, so more than one means that a step or theory page was shown
    // and the note belongs under the last. Otherwise it gets a section of its own and does not end
    // up under the task.
    if (doc.sections.size() > 1) {
      doc.sections.back().blocks.push_back(paragraph(note, Block::Kind::Warning));
    } else {
      Section s;
      s.heading = "Остановка";
      s.blocks.push_back(paragraph(note, Block::Kind::Warning));
      doc.sections.push_back(std::move(s));
    }
  }

  Section result;
  result.heading = "Ответ";
  // Entry 0 of the fair copy is the task, so more than 3 means at least three matrices of the
  // answer, which may be too tall for one page.
  result.mayBreak = solution.fairCopy.size() > 3;
  result.blocks.push_back(paragraph(
      solution.fairCopy.size() > 2
          ? "Чистовик после задания: что эксперт перенёс туда сам, и последней записью его "
            "последняя матрица с её текстовой строкой:"
          : "В чистовик переносится последняя матрица эксперта с её текстовой строкой:"));
  // Starts at 1 to pass over the task, which has its own section above.
  for (std::size_t i = 1; i < solution.fairCopy.size(); ++i) {
    const linalg::MatrixRecord& record = solution.fairCopy[i];
    if (!lineOf(record).empty())
      result.blocks.push_back(paragraph(lineOf(record), Block::Kind::Comment));
    result.blocks.push_back(matrices({viewOf(record, {.marks = false})}));
  }
  // The loop above added nothing here, so back() is still the introductory paragraph, and its text
  // is replaced because no matrix was carried over.
  if (solution.fairCopy.size() == 1) {
    result.blocks.back().text = "Эксперт не оставил матрицы: в чистовике только задание.";
    result.blocks.push_back(matrices({viewOf(solution.fairCopy.front(), {.marks = false})}));
  }
  // An error in the grading is shown first; the loop below still prints whatever checks there are.
  if (!solution.grade.graded()) {
    result.blocks.push_back(paragraph("Проверка: " + solution.grade.error, Block::Kind::Warning));
  }
  for (const CheckLine& check : solution.grade.checks) {
    const bool right = check.code == 0;
    result.blocks.push_back(
        paragraph("Проверка «" + check.kind +
                      (right ? "» принимает ответ: " : "» не принимает ответ: ") + check.message,
                  right ? Block::Kind::Success : Block::Kind::Warning));
  }
  doc.sections.push_back(std::move(result));
  return doc;
}

}  // namespace tools::documents
