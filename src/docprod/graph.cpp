/*
 * Reads the drawing of a document graph and turns it into a tree whose child order is the order of
 * the document. dpf_build_tree finds the file, loads and tests the drawing, drops the ignored
 * objects and then links the nodes from the root downwards. Nodes refer to each other by position
 * in one vector, which must not be resized or reordered once linking starts. Faults in the file or
 * the lack of a usable root give no tree, while faults found during linking are logged and the
 * rest is still linked.
 */
#include "docprod/graph.h"

#include <algorithm>
#include <utility>

#include "diagram/graph_file.h"
#include "dictionary/entities.h"
#include "docprod/errors.h"
#include "platform/drive.h"

namespace sw::docprod {
namespace {

using diagram::GraphConnectionItem;
using diagram::GraphContents;
using diagram::GraphObjectItem;
using diagram::ItemKind;

// The limits are written out in the messages too, so both have to change together.
constexpr int max_objects = 75;
constexpr int max_connections = 150;
constexpr std::size_t max_children = 15;
constexpr std::uint8_t fragment_shape = 22;
constexpr std::uint8_t ignored_shape = 39;

constexpr std::string_view unreadable =
    "Graph file not found or not readable. Try to display and resave graph.";
constexpr std::string_view fragment_without_parent = "Fragment has no parent. Revise graph.";

std::optional<std::string> dpf_find_graph(std::string_view name) {
  const auto& type = built_in_type(dictionary::TypeNumber::document_graph);

  dictionary::EntityRecord record;
  if (read_entity_of(type.type_number, name, bytes_of(record)) != Status::ok) return std::nullopt;
  return type.file_name(view_of(record));
}

bool joins_objects(const GraphContents& drawing, const GraphConnectionItem& connection) {
  return std::ranges::count(drawing.objects, connection.end_a, &GraphObjectItem::id) != 0 &&
         std::ranges::count(drawing.objects, connection.end_b, &GraphObjectItem::id) != 0;
}

/// Gives the reason why the diagram can't be used, or nothing.
std::string_view dpf_load_graph(std::string_view file_name, GraphContents& drawing) {
  // The name comes from a dictionary record, and anything but a plain name is turned away before a
  // file is opened.
  if (!platform::is_plain_name(file_name)) return unreadable;
  diagram::GraphFileState file = diagram::open_graph_file(file_name, diagram::AccessMode::indexed);
  // The counts are tested before the contents are read, so an oversized drawing isn't loaded.
  if (file.count(ItemKind::object) > max_objects || file.count(ItemKind::connection) > max_connections) {
    return "Graph exceeds maximum of 75 objects or 150 connections. Revise Graph.";
  }
  if (read_graph_contents(file, drawing) != Status::ok) return unreadable;
  // Tested before ignored objects are dropped. Connections that lose an end later therefore do so
  // because of an ignored object, and go without a message.
  if (!std::ranges::all_of(drawing.connections,
                           [&](const auto& each) { return joins_objects(drawing, each); })) {
    return "Graph has a connection to no object. Try to display and resave graph.";
  }
  return {};
}

void dpf_drop_ignored_objects(GraphContents& drawing) {
  // Objects must go first, since the second step finds the connections to drop by their missing
  // ends. A part that hung from an ignored object alone is left unconnected and is logged later.
  std::erase_if(drawing.objects, [](const GraphObjectItem& object) { return object.shape == ignored_shape; });
  std::erase_if(drawing.connections, [&](const auto& each) { return !joins_objects(drawing, each); });
}

std::vector<GraphNode> nodes_of(const GraphContents& drawing, ErrorLog& errors) {
  std::vector<GraphNode> nodes;
  for (const GraphObjectItem& object : drawing.objects) {
    // An object without a usable name is logged but still becomes a node, with an empty name, so
    // that its connections can be followed.
    const bool described = !object.name.empty() && object.name.front() > ' ';
    if (!described) dpf_log_error(errors, ErrorIn::graph, "Object needs to be described to the SWD.");
    nodes.push_back({described ? object.name : "", object.shape == fragment_shape, object.id,
                     object.first_coordinate, object.second_coordinate});
  }
  return nodes;
}

std::size_t dpf_find_root(const std::vector<GraphNode>& nodes) {
  const auto rank = [](const GraphNode& node) {
    // The smallest first coordinate wins, then the largest second one. Of (10, 5), (10, 40) and
    // (20, 90), the ranks are (10, -5), (10, -40) and (20, -90), so (10, 40) is the root. The list
    // must not be empty.
    return std::pair<int, int>(node.first_coordinate, -node.second_coordinate);
  };
  return std::ranges::min_element(nodes, {}, rank) - nodes.begin();
}

std::size_t node_of_object(const std::vector<GraphNode>& nodes, int id) {
  // An unknown id would give the size of the list. Loading and dropping leave just connections
  // with both ends present, so that doesn't arise.
  return std::ranges::find(nodes, id, &GraphNode::object_id) - nodes.begin();
}

/// The nodes that a node is connected to, once for each connection.
std::vector<std::size_t> neighbours(const std::vector<GraphNode>& nodes, const GraphContents& drawing,
                                    int id) {
  std::vector<std::size_t> found;
  for (const GraphConnectionItem& connection : drawing.connections) {
    if (connection.end_a != id && connection.end_b != id) continue;
    found.push_back(node_of_object(nodes, connection.end_a == id ? connection.end_b : connection.end_a));
  }
  return found;
}

void dpf_link_children(std::vector<GraphNode>& nodes, const GraphContents& drawing, std::size_t position,
                       ErrorLog& errors) {
  GraphNode& node = nodes[position];
  for (const std::size_t other : neighbours(nodes, drawing, node.object_id)) {
    // Skips the connection by which the walk came down. The root is its own parent, so a
    // connection from the root to itself is skipped as well.
    if (other == node.parent) continue;
    if (node.children.size() == max_children) {
      dpf_log_error(errors, ErrorIn::graph,
                    "You have exceeded the maximum of 15 child nodes per Group. Revise Graph.", node.name);
    } else if (node.is_fragment) {
      // A fragment has no children, so any connection but the one to its parent is a fault. The
      // first one ends the loop, which gives one message per fragment.
      return dpf_log_error(errors, ErrorIn::graph,
                           "Fragment has more than one connection. Only one is allowed. Revise Graph.",
                           node.name);
    } else if (nodes[other].parent) {
      // Refusing a node that already has a parent is what keeps a ring from recursing for ever. In
      // a triangle, the root takes both others as children, and each of those then logs the other.
      // A second connection to the same child also lands here.
      dpf_log_error(errors, ErrorIn::graph,
                    "Group or Fragment has more than one parent. Only one is allowed. Revise Graph.",
                    nodes[other].name);
    } else {
      nodes[other].parent = position;
      node.children.push_back(other);
    }
  }
}

/// The larger second coordinate first, then the smaller first coordinate. Parts in the same place come in the
/// order that a selection sort leaves them in, which need not be the order of their connections.
void dpf_sort_children(std::vector<GraphNode>& nodes, std::size_t position) {
  const auto rank = [&](std::size_t child) {
    return std::pair<int, int>(-nodes[child].second_coordinate, nodes[child].first_coordinate);
  };
  std::vector<std::size_t>& children = nodes[position].children;
  // Equal ranks can change places, unlike in a stable sort. If P and Q share a place and R ranks
  // before them, the order P, Q, R becomes R, Q, P, because R is swapped with P.
  for (auto first = children.begin(); first != children.end(); ++first) {
    std::iter_swap(first, std::ranges::min_element(first, children.end(), {}, rank));
  }
}

void dpf_link_subtree(std::vector<GraphNode>& nodes, const GraphContents& drawing, std::size_t position,
                      ErrorLog& errors) {
  dpf_link_children(nodes, drawing, position, errors);
  dpf_sort_children(nodes, position);
  // All children are claimed and sorted before the walk goes deeper, so the calls below don't
  // change the list being walked. A node connected to two groups stays with the one that is
  // reached first.
  for (const std::size_t child : nodes[position].children) dpf_link_subtree(nodes, drawing, child, errors);
}

void log_unconnected(const GraphNode& node, ErrorLog& errors) {
  dpf_log_error(errors, ErrorIn::graph,
                node.is_fragment ? fragment_without_parent
                                 : "More than one root Group found. Only one is allowed. Revise Graph.",
                node.name);
}

std::optional<DocumentTree> link_tree(const GraphContents& drawing, ErrorLog& errors) {
  DocumentTree tree{nodes_of(drawing, errors)};
  if (tree.nodes.empty()) {
    dpf_log_error(errors, ErrorIn::graph, "Graph must contain at least one object.");
    return std::nullopt;
  }
  tree.root = dpf_find_root(tree.nodes);
  // A fragment can't hold children, so there is no tree to start from.
  if (tree.nodes[tree.root].is_fragment) {
    log_unconnected(tree.nodes[tree.root], errors);
    return std::nullopt;
  }
  // Marks the root as taken, so that no other node can claim it and the loop below doesn't log it
  // as unconnected.
  tree.nodes[tree.root].parent = tree.root;
  dpf_link_subtree(tree.nodes, drawing, tree.root, errors);
  for (const GraphNode& node : tree.nodes) {
    // This logs every node of a separate part, not just its top, and also children turned away
    // because their group was full, unless another group took them.
    if (!node.parent) log_unconnected(node, errors);
  }
  return tree;
}

}  // namespace

std::optional<DocumentTree> dpf_build_tree(std::string_view graph_name, ErrorLog& errors) {
  const std::optional<std::string> file_name = dpf_find_graph(graph_name);
  if (!file_name) {
    dpf_log_error(errors, ErrorIn::graph,
                  "Cannot find that Document Graph. Check type case or use Selector List.", graph_name);
    return std::nullopt;
  }
  GraphContents drawing;
  // Starts as a fault, so a load that is cut short before it assigns a result still has a message
  // to log.
  std::string_view fault = unreadable;
  const auto load_drawing = [&] { fault = dpf_load_graph(*file_name, drawing); };
  if (alloc_or_report(graph_memory_error, load_drawing) != Status::ok || !fault.empty()) {
    dpf_log_error(errors, ErrorIn::graph, fault);
    return std::nullopt;
  }
  // Must come before the root is chosen, as an ignored object could otherwise have the lowest rank
  // and become the root.
  dpf_drop_ignored_objects(drawing);
  return link_tree(drawing, errors);
}

}  // namespace sw::docprod
