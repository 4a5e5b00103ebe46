// The 3-D view: the column and the corbel as glass, every bar as a tube along its centre line,
// coloured by its position; orbit and zoom with the mouse, a click on a bar names it.
import * as THREE from 'three';
import { OrbitControls } from 'three/examples/jsm/controls/OrbitControls.js';

const COLOURS = [0xd62728, 0x1f77b4, 0x2ca02c, 0xff7f0e, 0x9467bd, 0x8c564b, 0xe377c2, 0x17becf, 0xbcbd22, 0x7f7f7f];
const fmt = (x, d = 0) => x.toLocaleString('hr-HR', { minimumFractionDigits: d, maximumFractionDigits: d });

export class Bars3D {
  constructor(container, info) {
    this.container = container;
    this.info = info;
    this.renderer = new THREE.WebGLRenderer({ antialias: true, preserveDrawingBuffer: true });
    this.renderer.setPixelRatio(window.devicePixelRatio || 1);
    container.append(this.renderer.domElement);
    this.scene = new THREE.Scene();
    this.scene.background = new THREE.Color(0xf4f6f9);
    this.camera = new THREE.PerspectiveCamera(40, 1, 1, 100000);
    this.camera.up.set(0, 0, 1);
    this.controls = new OrbitControls(this.camera, this.renderer.domElement);
    this.controls.addEventListener('change', () => this.render());
    this.scene.add(new THREE.AmbientLight(0xffffff, 1.6));
    const sun = new THREE.DirectionalLight(0xffffff, 2);
    sun.position.set(1, -2, 3);
    this.scene.add(sun);
    this.group = new THREE.Group();
    this.scene.add(this.group);
    this.barMeshes = [];
    this.raycaster = new THREE.Raycaster();
    let down = null;
    this.renderer.domElement.addEventListener('pointerdown', (e) => { down = [e.clientX, e.clientY]; });
    this.renderer.domElement.addEventListener('pointerup', (e) => {
      if (down && Math.hypot(e.clientX - down[0], e.clientY - down[1]) < 4) this.pick(e);
    });
    new ResizeObserver(() => this.resize()).observe(container);
    this.framed = false;
  }

  resize() {
    const w = this.container.clientWidth || 600, h = this.container.clientHeight || 400;
    this.renderer.setSize(w, h);
    this.camera.aspect = w / h;
    this.camera.updateProjectionMatrix();
    this.render();
  }

  render() {
    this.renderer.render(this.scene, this.camera);
  }

  show(model) {
    for (const o of [...this.group.children]) {
      o.geometry?.dispose();
      this.group.remove(o);
    }
    this.barMeshes = [];
    const glass = new THREE.MeshLambertMaterial({ color: 0xb0b6bf, transparent: true, opacity: 0.25, depthWrite: false });
    const below = model.HDolje, above = model.HGore;
    const column = new THREE.Mesh(new THREE.BoxGeometry(model.hcol, model.b, below + model.hc + above), glass);
    column.position.set(-model.hcol / 2, model.b / 2, (model.hc + above - below) / 2);
    this.group.add(column);
    const side = new THREE.Shape([
      new THREE.Vector2(0, 0), new THREE.Vector2(model.lc, model.hc - model.hf),
      new THREE.Vector2(model.lc, model.hc), new THREE.Vector2(0, model.hc),
    ]);
    const corbelGeometry = new THREE.ExtrudeGeometry(side, { depth: model.b, bevelEnabled: false });
    // The shape lies in x-y; turn it so that its y is up (z) and its depth runs along y.
    corbelGeometry.rotateX(Math.PI / 2);
    corbelGeometry.translate(0, model.b, 0);
    this.group.add(new THREE.Mesh(corbelGeometry, glass));
    const edges = new THREE.LineBasicMaterial({ color: 0x6b7280 });
    for (const m of [...this.group.children]) {
      const outline = new THREE.LineSegments(new THREE.EdgesGeometry(m.geometry), edges);
      outline.position.copy(m.position);
      this.group.add(outline);
    }

    const positions = new Map(model.positions.map((p) => [p.poz, p]));
    for (const bar of model.bars) {
      const path = new THREE.CurvePath();
      for (let i = 1; i < bar.pts.length; i++)
        path.add(new THREE.LineCurve3(new THREE.Vector3(...bar.pts[i - 1]), new THREE.Vector3(...bar.pts[i])));
      const segments = Math.max(1, (bar.pts.length - 1) * 2);
      const geometry = bar.pts.length > 1 ? new THREE.TubeGeometry(path, segments, bar.fi / 2, 10, false)
        : new THREE.SphereGeometry(bar.fi / 2);
      const colour = COLOURS[(bar.poz - 1 + COLOURS.length) % COLOURS.length];
      const mesh = new THREE.Mesh(geometry, new THREE.MeshLambertMaterial({ color: colour }));
      mesh.userData = { bar, position: positions.get(bar.poz) };
      this.group.add(mesh);
      this.barMeshes.push(mesh);
    }
    if (!this.framed) {
      const size = Math.max(model.lc + model.hcol, model.hc + below + above, model.b);
      this.controls.target.set(model.lc / 4, model.b / 2, model.hc / 2);
      this.camera.position.set(model.lc + size * 0.9, -size * 1.4, model.hc + size * 0.6);
      this.framed = true;
    }
    this.controls.update();
    this.resize();
  }

  pick(e) {
    const r = this.renderer.domElement.getBoundingClientRect();
    const ndc = new THREE.Vector2(((e.clientX - r.left) / r.width) * 2 - 1, -((e.clientY - r.top) / r.height) * 2 + 1);
    this.raycaster.setFromCamera(ndc, this.camera);
    const hit = this.raycaster.intersectObjects(this.barMeshes)[0];
    for (const m of this.barMeshes) m.material.emissive?.setHex(0);
    if (!hit) {
      this.info.textContent = 'Klik na šipku pokazuje njezinu poziciju.';
      this.render();
      return;
    }
    hit.object.material.emissive.setHex(0x444444);
    this.info.textContent = Bars3D.describe(hit.object.userData);
    this.render();
  }

  static describe({ bar, position }) {
    const p = position || {};
    return `Pozicija ${bar.poz}${p.name ? ' - ' + p.name : ''}: Ø${fmt(bar.fi)}, duljina ${fmt(p.length ?? 0)} mm, ` +
      `komada ${p.count ?? '?'}${p.desc ? ' (' + p.desc + ')' : ''}`;
  }
}
