/*
 * Prints the map's title as a paragraph of its own, then draws the chart below with that title
 * blanked.
 */
#include "maps/text_output.h"

#include "charts/terminal_map.h"
#include "console/visible_text.h"
#include "maps/map_chart.h"

std::string mapText(const MapResult& result, const TextStyle& style) {
  MapChart map = mapChart(result);
  std::string out = terminalText(map.title, style.utf8Names) + "\n\n";
  map.title.clear();  // said above
  return out + terminalMap(map, style);
}
