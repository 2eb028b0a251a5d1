/*
 * Prints an explain result through the table row that matches the asked format. The list of
 * formats is drawn from the same table, so a new format needs just a row here.
 */
#include "explain/explain_output.h"

#include "explain/json_output.h"
#include "explain/markdown_output.h"
#include "explain/text_output.h"

namespace {

using Print = Printer<ExplainResult>;

// The lambdas give the printers one signature, each passing on only the settings its format uses.
constexpr Print printers[] = {
    {OutputFormat::text,
     [](const ExplainResult& r, const PrintSettings& s) { return explainText(r, s.text); }},
    {OutputFormat::json,
     [](const ExplainResult& r, const PrintSettings& s) { return explainJson(r, s.version); }},
    {OutputFormat::markdown,
     [](const ExplainResult& r, const PrintSettings&) { return explainMarkdown(r); }},
};

}  // namespace

std::vector<OutputFormat> explainFormats() { return formatsOf<ExplainResult>(printers); }

std::string explainOutput(const ExplainResult& result, OutputFormat format,
                          const PrintSettings& settings) {
  return printWith<ExplainResult>(printers, format, result, settings);
}
